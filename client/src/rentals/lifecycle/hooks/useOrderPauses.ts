import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { ActionGate } from '../services/ActionGate';
import { lifecycleServices } from '../services/lifecycleServices';
import type { OrderPause } from '../types/Lifecycle';
import { runningPause } from '../utils/pauseGeometry';

export interface OrderPauses {
  pauses: OrderPause[];
  running: boolean;
  busy: boolean;
  reload(): void;
  /** Starts a pause, or ends the running one; a click while one is sent is ignored. */
  toggle(): Promise<void>;
}

/** The order's pauses, read while `enabled` (the tenant uses pauses). */
export function useOrderPauses(orderId: number, enabled: boolean): OrderPauses {
  const [pauses, setPauses] = useState<OrderPause[]>([]);
  const [busy, setBusy] = useState(false);
  const seq = useRef(0);
  const gate = useMemo(() => new ActionGate(), []);
  const reload = useCallback(() => {
    const mine = ++seq.current;
    if (!enabled) return setPauses([]);
    lifecycleServices().resource.listPauses(orderId).then((list) => mine === seq.current && setPauses(list), () => undefined);
  }, [orderId, enabled]);
  useEffect(reload, [reload]);
  const running = !!runningPause(pauses);
  const toggle = useCallback(async () => {
    await gate.run(async () => {
      setBusy(true);
      try {
        await lifecycleServices().resource.setPaused(orderId, !running);
      } catch {
        // The application's error message has told the user; the list below shows what holds.
      } finally {
        setBusy(false);
        reload();
      }
    });
  }, [gate, orderId, running, reload]);
  return { pauses, running, busy, reload, toggle };
}
