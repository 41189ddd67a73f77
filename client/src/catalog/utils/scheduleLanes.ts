import { LANE_GAP, MIN_LANE_HEIGHT, ROW_HEIGHT } from '../constants/scheduleLayout';

export interface Span {
  start: number;
  end: number;
}

/**
 * Stacks overlapping spans: sorted by start, each goes into the first lane whose last span does
 * not overlap it, else into a new lane. Returns the lane of each span (in the given order).
 */
export function assignLanes(spans: Span[]): { lanes: number[]; count: number } {
  const order = spans.map((_, i) => i).sort((a, b) => spans[a].start - spans[b].start);
  const lastInLane: Span[] = [];
  const lanes = new Array<number>(spans.length);
  for (const i of order) {
    const span = spans[i];
    let lane = lastInLane.findIndex((last) => !(span.start < last.end && span.end > last.start));
    if (lane < 0) lane = lastInLane.length;
    lastInLane[lane] = span;
    lanes[i] = lane;
  }
  return { lanes, count: Math.max(1, lastInLane.length) };
}

export function laneHeight(count: number): number {
  const lanes = Math.max(1, count);
  return Math.max(MIN_LANE_HEIGHT, (ROW_HEIGHT - 8 - (lanes - 1) * LANE_GAP) / lanes);
}

/** Top of lane `index` from the row's top. */
export function laneTop(index: number, height: number): number {
  return LANE_GAP + index * (height + LANE_GAP);
}
