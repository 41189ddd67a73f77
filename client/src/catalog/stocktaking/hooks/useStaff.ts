import { useMemo } from 'react';
import { useAppContext } from '../../../app/context/AppContext';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { Role } from '../../../services/core/settings/types/accessTypes';
import type { StaffUser } from '../../../services/core/settings/UsersService';
import { displayName } from '../../../services/core/session/utils/displayName';
import { useObservable } from '../../../shared/hooks/useObservable';
import { staffNotPartners, stockTakers } from '../utils/stockTakers';

const NO_USERS: PagedList<StaffUser> = { count: 0, next: false, results: [] };
const NO_ROLES: Role[] = [];

/** Staff for the employee pickers and names for the employee columns. */
export function useStaff() {
  const { permissionIndex } = useAppContext();
  const users = useObservable(core().users.users$, NO_USERS);
  const roles = useObservable(core().permissions.groups$, NO_ROLES);
  return useMemo(() => {
    const byId = new Map(users.results.map((user) => [user.id, user]));
    const option = (user: StaffUser) => ({ value: user.id, label: displayName(user) });
    return {
      checkers: stockTakers(users.results, roles, permissionIndex).map(option),
      staff: staffNotPartners(users.results).map(option),
      nameOf: (id: number | null | undefined) => {
        if (id === null || id === undefined) return '';
        const user = byId.get(id);
        return user ? displayName(user) : `#${id}`;
      },
    };
  }, [users, roles, permissionIndex]);
}
