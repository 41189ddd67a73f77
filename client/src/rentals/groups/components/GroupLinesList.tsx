import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef } from 'react';
import type { OrderItem } from '../../orders/types/Order';
import { GroupLineRow, type LineEditorProps } from './GroupLineRow';

/** From this many lines on only the visible rows are drawn. */
export const WINDOWED_FROM = 100;
const WINDOW_HEIGHT = 320;
const ROW_HEIGHT = 100;

/** A product's lines, each with its editor; long lists scroll in a fixed window. */
export function GroupLinesList({ keys, lines, ...editor }: LineEditorProps & { keys: string[]; lines: Record<string, OrderItem> }) {
  const scroller = useRef<HTMLDivElement>(null);
  const windowed = keys.length >= WINDOWED_FROM;
  const virtualizer = useVirtualizer({
    count: windowed ? keys.length : 0,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 2,
    initialRect: { width: 0, height: WINDOW_HEIGHT },
  });
  const row = (key: string) => (lines[key] ? <GroupLineRow lineKey={key} line={lines[key]} {...editor} /> : null);
  if (!windowed) return <div data-testid="order-group-lines">{keys.map((key) => <div key={key}>{row(key)}</div>)}</div>;
  return (
    <div ref={scroller} style={{ height: WINDOW_HEIGHT, overflowY: 'auto' }} data-testid="order-group-lines">
      <div style={{ height: virtualizer.getTotalSize(), position: 'relative' }}>
        {virtualizer.getVirtualItems().map((item) => (
          <div key={keys[item.index]} style={{ position: 'absolute', top: 0, left: 0, right: 0, height: ROW_HEIGHT, transform: `translateY(${item.start}px)`, overflow: 'hidden' }}>
            {row(keys[item.index])}
          </div>
        ))}
      </div>
    </div>
  );
}
