import { useEffect, useRef, type MouseEvent } from 'react';

const HOLD_MS = 500;

/**
 * Holding an element for 500 ms vibrates and calls `onHold`; the click that ends the hold is
 * then swallowed so that the element's own link is not followed as well.
 */
export function useHoldToOpen(onHold: () => void, enabled = true) {
  const timer = useRef<ReturnType<typeof setTimeout>>();
  const held = useRef(false);
  const cancel = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };
  useEffect(() => cancel, []);
  if (!enabled) return {};
  return {
    onPointerDown: () => {
      held.current = false;
      cancel();
      timer.current = setTimeout(() => {
        held.current = true;
        timer.current = undefined;
        navigator.vibrate?.(50);
        onHold();
      }, HOLD_MS);
    },
    onPointerUp: cancel,
    onPointerLeave: cancel,
    onPointerCancel: cancel,
    // A touch held still opens the system's context menu otherwise.
    onContextMenu: (event: MouseEvent) => event.preventDefault(),
    onClickCapture: (event: MouseEvent) => {
      if (!held.current) return;
      held.current = false;
      event.preventDefault();
      event.stopPropagation();
    },
  };
}
