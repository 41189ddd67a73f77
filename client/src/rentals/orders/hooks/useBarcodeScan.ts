import { useEffect, useRef, type RefObject } from 'react';
import { ScanBuffer } from '../utils/ScanBuffer';

const editable = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName));

/**
 * Calls `onCode` for each code a scanner types while the screen is shown and no field has focus.
 * The desktop shell keeps background tabs mounted but hidden: a screen inside a hidden tab
 * leaves the scan to the tab in front.
 */
export function useBarcodeScan(onCode: (code: string) => void, screen: RefObject<HTMLElement | null>): void {
  const handler = useRef(onCode);
  handler.current = onCode;
  useEffect(() => {
    const buffer = new ScanBuffer();
    const listen = (event: KeyboardEvent) => {
      if (editable(event.target) || !screen.current || screen.current.closest('[hidden]')) return;
      const code = buffer.key(event.key, event.timeStamp || performance.now());
      if (code) handler.current(code);
    };
    window.addEventListener('keydown', listen);
    return () => window.removeEventListener('keydown', listen);
  }, [screen]);
}
