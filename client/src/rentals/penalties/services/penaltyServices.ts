import { core } from '../../../services/core';
import { PenaltyResource } from './PenaltyResource';

let penalties: PenaltyResource | undefined;

/** The penalties resource over the application's one API client. */
export function penaltyResource(): PenaltyResource {
  penalties ??= new PenaltyResource(core().api);
  return penalties;
}
