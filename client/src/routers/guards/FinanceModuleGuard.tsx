import type { ReactNode } from 'react';
import { Navigate } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { isConnected } from '../../services/core/settings/utils/moduleChecks';

/** Finance screens need the finance module; nothing is drawn until modules are known. */
export function FinanceModuleGuard({ children }: { children: ReactNode }) {
  const { modulesReady, integrationMap, integrationConnectionMap } = useAppContext();
  if (!modulesReady) return null;
  if (!isConnected(integrationMap, integrationConnectionMap, 'finance')) return <Navigate to="/integrations/finance" replace />;
  return <>{children}</>;
}
