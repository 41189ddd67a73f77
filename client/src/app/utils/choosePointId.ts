import type { Profile } from '../../services/core/session/types/sessionTypes';

/**
 * The rental point screens filter by: none when the tenant turns preselection off; else the
 * chosen one; else the profile's own point, unless the user works at two or more points.
 */
export function choosePointId(profile: Profile | null | undefined, chosen: number | null, pointClean: boolean): number | null {
  if (pointClean) return null;
  if (chosen !== null) return chosen;
  if (!profile) return null;
  if ((profile.points?.length ?? 0) >= 2) return null;
  return profile.point ?? null;
}
