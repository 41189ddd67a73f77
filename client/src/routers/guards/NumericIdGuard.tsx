import type { ReactNode } from 'react';
import { Navigate, useParams } from 'react-router-dom';
import { hasNumericParams } from '../utils/hasNumericParams';

/** Draws its screen only when the id parameters are numbers; otherwise goes to `redirect`. */
export function NumericIdGuard({ param = 'id', redirect, children }: { param?: string | string[]; redirect: string; children: ReactNode }) {
  const params = useParams();
  const names = Array.isArray(param) ? param : [param];
  if (!hasNumericParams(params, names)) return <Navigate to={redirect} replace relative="path" />;
  return <>{children}</>;
}
