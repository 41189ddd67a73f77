import type { OrderPause } from '../types/Lifecycle';

/** Narrowest drawn pause, in percent of the rental: a short pause stays visible. */
const MIN_WIDTH = 1;

export interface PauseSpan {
  rent_start?: string | null;
  rent_end?: string | null;
  rent_fact_start?: string | null;
  rent_fact_end?: string | null;
}

export interface PauseBar {
  id: number;
  /** Offset from the rental's start, percent. */
  left: number;
  /** Percent of the rental. */
  width: number;
  running: boolean;
}

const ms = (value: string | null | undefined) => (value ? Date.parse(value) : Number.NaN);

/**
 * Where each pause sits on the rental's timeline (actual dates where known, else planned). A
 * rental without length or without dates has nothing to scale by: its pauses sit at the start
 * at the narrowest width. Bars never leave the timeline.
 */
export function pauseBars(span: PauseSpan, pauses: OrderPause[], now: number): PauseBar[] {
  const start = ms(span.rent_fact_start || span.rent_start);
  const length = ms(span.rent_fact_end || span.rent_end) - start;
  const scaled = Number.isFinite(length) && length > 0;
  return pauses.map((pause) => {
    const running = !pause.end_at;
    if (!scaled) return { id: pause.id, left: 0, width: MIN_WIDTH, running };
    const from = (100 * (ms(pause.start_at) - start)) / length;
    const to = (100 * ((running ? now : ms(pause.end_at)) - start)) / length;
    const left = clamp(Number.isFinite(from) ? from : 0, 0, 100 - MIN_WIDTH);
    // Drawn from where the bar starts on the timeline, so a clamped start does not widen it.
    const width = clamp(Number.isFinite(to) ? to - left : MIN_WIDTH, MIN_WIDTH, 100 - left);
    return { id: pause.id, left, width, running };
  });
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), high);

export interface PauseLength {
  unit: 'seconds' | 'minutes' | 'hours';
  value: string;
}

/** A pause's length: seconds under a minute, whole minutes under an hour, else hours to one decimal. */
export function pauseLength(startAt: string, endAt: string | null, now: number): PauseLength {
  const seconds = Math.max(0, Math.floor(((endAt ? Date.parse(endAt) : now) - Date.parse(startAt)) / 1000)) || 0;
  if (seconds < 60) return { unit: 'seconds', value: String(seconds) };
  if (seconds < 3600) return { unit: 'minutes', value: String(Math.floor(seconds / 60)) };
  return { unit: 'hours', value: (Math.round(seconds / 360) / 10).toFixed(1) };
}

/** The pause that runs now, if any. */
export const runningPause = (pauses: OrderPause[]): OrderPause | undefined => pauses.find((pause) => !pause.end_at);
