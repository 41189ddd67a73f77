import type { Profile } from '../../session/types/sessionTypes';

/** Active staff, active sublessees, inactive staff, inactive sublessees; nobody else. */
export function orderUsers<T extends Pick<Profile, 'is_staff' | 'is_superuser' | 'is_sublease' | 'is_active'>>(users: T[]): T[] {
  const staff = (user: T) => user.is_staff === true || user.is_superuser === true;
  const groups: T[][] = [[], [], [], []];
  for (const user of users) {
    const active = user.is_active !== false;
    if (staff(user)) groups[active ? 0 : 2].push(user);
    else if (user.is_sublease) groups[active ? 1 : 3].push(user);
  }
  return groups.flat();
}
