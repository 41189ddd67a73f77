import { useEffect } from 'react';
import { useObservable } from '../../../shared/hooks/useObservable';
import type { AgentShare } from '../services/AgentShare';

/** The order's agent share, read while `shown` and following the editor's total. */
export function useAgentShare(share: AgentShare, total: string | null, shown: boolean) {
  useEffect(() => {
    if (!shown) return;
    void share.load().catch(() => undefined);
    return () => share.close();
  }, [share, shown]);
  useEffect(() => share.followTotal(total), [share, total]);
  return useObservable(share.state$, share.state);
}
