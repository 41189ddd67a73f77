import { useObservable } from '../../../shared/hooks/useObservable';
import { orderServices } from '../services/orderServices';
import type { Agent } from '../types/Agent';

const NONE: readonly Agent[] = [];

/** The tenant's agents, kept current. */
export function useAgents(): readonly Agent[] {
  return useObservable(orderServices().agents.agents$, NONE);
}
