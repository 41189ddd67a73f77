import { startTransition, useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';

/** Blocks from `first` to `last` inclusive; empty when last < first. */
export interface BlockRange {
  first: number;
  last: number;
}

export interface BlockAxis {
  count: number;
  /** Size of one block, in pixels. */
  size: number;
  /** Pixels before the first block (a sticky header or column). */
  start: number;
}

/** The blocks that a view of `view` pixels from `offset` touches, with `overscan` more on each side. */
export function blockRange(offset: number, view: number, axis: BlockAxis, overscan: number): BlockRange {
  if (axis.count <= 0) return { first: 0, last: -1 };
  const from = Math.floor((offset - axis.start) / axis.size);
  const to = Math.floor((offset + Math.max(view, 1) - 1 - axis.start) / axis.size);
  return { first: Math.max(0, Math.min(axis.count - 1, from - overscan)), last: Math.max(0, Math.min(axis.count - 1, to + overscan)) };
}

const same = (a: BlockRange, b: BlockRange) => a.first === b.first && a.last === b.last;

/**
 * Which row and column blocks of a scrolled grid to draw. Scroll positions are read once per
 * frame and the grid renders only when a block enters or leaves (one block ahead of the view); the view's size comes from a
 * resize observer, so scrolling never asks the browser for layout.
 */
export function useScrollBlocks(scrollRef: RefObject<HTMLElement>, rows: BlockAxis, columns: BlockAxis, overscan = 1) {
  const [range, setRange] = useState(() => ({ rows: blockRange(0, 0, rows, overscan), columns: blockRange(0, 0, columns, overscan) }));
  const view = useRef({ width: 0, height: 0 });
  const axes = useRef({ rows, columns });
  axes.current = { rows, columns };

  const update = useCallback(() => {
    const element = scrollRef.current;
    if (!element) return;
    const next = {
      rows: blockRange(element.scrollTop, view.current.height, axes.current.rows, overscan),
      columns: blockRange(element.scrollLeft, view.current.width, axes.current.columns, overscan),
    };
    // The blocks one beyond the view are drawn as a transition: React renders them in slices
    // between frames instead of stalling the frame in which they come within reach.
    startTransition(() => setRange((shown) => (same(shown.rows, next.rows) && same(shown.columns, next.columns) ? shown : next)));
  }, [scrollRef, overscan]);

  useEffect(() => {
    const element = scrollRef.current;
    if (!element) return;
    let frame = 0;
    const onScroll = () => {
      if (!frame) frame = requestAnimationFrame(() => ((frame = 0), update()));
    };
    view.current = { width: element.clientWidth, height: element.clientHeight };
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(([entry]) => {
      view.current = { width: entry.contentRect.width, height: entry.contentRect.height };
      update();
    });
    observer?.observe(element);
    element.addEventListener('scroll', onScroll, { passive: true });
    return () => {
      cancelAnimationFrame(frame);
      observer?.disconnect();
      element.removeEventListener('scroll', onScroll);
    };
  }, [scrollRef, update]);

  // More units or another period: the same scroll position may show other blocks.
  useLayoutEffect(update, [update, rows.count, rows.size, rows.start, columns.count, columns.size, columns.start]);

  return range;
}
