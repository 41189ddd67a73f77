import { useEffect, useRef } from 'react';
import { ScanBuffer } from '../utils/ScanBuffer';

const editable = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName));

/** Calls `onCode` for each code a scanner types while the screen is shown and no field has focus. */
export function useBarcodeScan(onCode: (code: string) => void): void {
  const handler = useRef(onCode);
  handler.current = onCode;
  useEffect(() => {
    const buffer = new ScanBuffer();
    const listen = (event: KeyboardEvent) => {
      if (editable(event.target)) return;
      const code = buffer.key(event.key, event.timeStamp || performance.now());
      if (code) handler.current(code);
    };
    window.addEventListener('keydown', listen);
    return () => window.removeEventListener('keydown', listen);
  }, []);
}
