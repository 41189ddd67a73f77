import { useEffect, useRef, useState } from 'react';
import type { ClientStanding } from '../../utils/clientStanding';

export type ClientWarningKind = 'blacklist' | 'debt';

export interface ClientWarning {
  kind: ClientWarningKind;
  clientId: number;
}

/**
 * The warnings due for the order's client, each shown once per opening of the order and per
 * client: saves reload the order and re-render the block, and must not ask again.
 */
export function useClientWarnings(orderId: number, clientId: number | null, standing: ClientStanding | null) {
  const shown = useRef(new Set<string>());
  const [queue, setQueue] = useState<ClientWarning[]>([]);
  const blacklisted = !!standing?.blacklisted;
  const overLimit = !!standing?.overLimit;
  const judged = standing !== null;

  useEffect(() => {
    // A warning about a client no longer on the order has nothing left to say.
    setQueue((waiting) => waiting.filter((warning) => warning.clientId === clientId));
    if (clientId === null || !judged) return;
    const due = (
      [
        ['blacklist', blacklisted],
        ['debt', overLimit],
      ] as const
    ).flatMap(([kind, applies]) => {
      const key = `${orderId}:${clientId}:${kind}`;
      if (!applies || shown.current.has(key)) return [];
      shown.current.add(key);
      return [{ kind, clientId }];
    });
    if (due.length) setQueue((waiting) => [...waiting, ...due]);
  }, [orderId, clientId, judged, blacklisted, overLimit]);

  return { current: queue[0] ?? null, dismiss: () => setQueue((waiting) => waiting.slice(1)) };
}
