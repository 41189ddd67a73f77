import './orderLayout.css';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { SIDEBAR_WIDTH_KEY, clampSidebarWidth } from '../../utils/orderLayout';

function storedWidth(): number {
  try {
    return clampSidebarWidth(window.localStorage.getItem(SIDEBAR_WIDTH_KEY));
  } catch {
    return clampSidebarWidth(null);
  }
}

/** The order's side column; dragging its left edge resizes it, and the width is remembered. */
export function OrderSideColumn({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const [width, setWidth] = useState(storedWidth);
  const drag = useRef<{ x: number; width: number } | null>(null);
  const latest = useRef(width);
  latest.current = width;

  const move = useCallback((event: MouseEvent) => {
    if (!drag.current) return;
    // The edge is on the left: moving it left widens the column.
    setWidth(clampSidebarWidth(drag.current.width + drag.current.x - event.clientX));
  }, []);
  const stop = useCallback(() => {
    if (!drag.current) return;
    drag.current = null;
    document.body.style.userSelect = '';
    try {
      window.localStorage.setItem(SIDEBAR_WIDTH_KEY, String(latest.current));
    } catch {
      // Storage may be full or closed; the width still holds for this visit.
    }
  }, []);

  useEffect(() => {
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', stop);
    return () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', stop);
    };
  }, [move, stop]);

  return (
    <div className="order-side" style={{ width }} data-testid="order-side">
      <div
        className="order-side-resizer"
        role="separator"
        aria-orientation="vertical"
        aria-label={t('orders.layout.resize_side')}
        data-testid="order-side-resizer"
        onMouseDown={(event) => {
          event.preventDefault();
          drag.current = { x: event.clientX, width: latest.current };
          document.body.style.userSelect = 'none';
        }}
      />
      {children}
    </div>
  );
}
