import { useState } from 'react';

/** An open/closed flag kept in local storage (open unless stored as closed). */
export function useStoredOpen(key: string): [boolean, (open: boolean) => void] {
  const [open, setOpen] = useState(() => {
    try {
      return localStorage.getItem(key) !== 'false';
    } catch {
      return true;
    }
  });
  const change = (next: boolean) => {
    setOpen(next);
    try {
      localStorage.setItem(key, String(next));
    } catch {
      // Storage may be full or off; the panel still opens and closes.
    }
  };
  return [open, change];
}
