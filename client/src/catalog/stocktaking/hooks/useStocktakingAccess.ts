import { useAppContext } from '../../../app/context/AppContext';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';

/** Whether stock-taking is connected for the tenant and the user may do it. */
export function useStocktakingAccess() {
  const { integrationMap, integrationConnectionMap, access, modulesReady } = useAppContext();
  const connected = isConnected(integrationMap, integrationConnectionMap, 'inventorization');
  return { ready: modulesReady, connected, permitted: access.hasTypePerm('inventorization') };
}
