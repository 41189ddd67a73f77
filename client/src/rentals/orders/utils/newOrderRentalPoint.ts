import type { Profile } from '../../../services/core/session/types/sessionTypes';

/**
 * The rental point a new order is created with: the first of the user's points, or none when the
 * tenant asks for no rental point to be preselected (`feature_point_clean`).
 */
export function newOrderRentalPoint(profile: Pick<Profile, 'points'> | null | undefined, pointClean: boolean | undefined): number | null {
  if (pointClean) return null;
  return profile?.points?.[0] ?? null;
}
