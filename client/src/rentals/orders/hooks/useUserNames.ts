import { useMemo } from 'react';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { displayName } from '../../../services/core/session/utils/displayName';
import type { StaffUser } from '../../../services/core/settings/UsersService';
import { useObservable } from '../../../shared/hooks/useObservable';

const NONE: PagedList<StaffUser> = { count: 0, next: false, results: [] };

/** A user's name from an id or a user object (history entries carry either). */
export function useUserNames(): (user: unknown) => string {
  const users = useObservable(core().users.users$, NONE);
  return useMemo(() => {
    const byId = new Map(users.results.map((user) => [user.id, user]));
    return (user: unknown) => {
      if (user && typeof user === 'object') return displayName(user as StaffUser);
      const known = typeof user === 'number' ? byId.get(user) : undefined;
      return known ? displayName(known) : user == null ? '' : `#${user}`;
    };
  }, [users]);
}
