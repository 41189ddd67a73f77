import type { ReactNode } from 'react';
import { Navigate, useParams } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';

/** Pages made for narrow windows; a wide window shows the order card instead. */
export function NarrowOnlyGuard({ children }: { children: ReactNode }) {
  const { isMobile } = useAppContext();
  const { id } = useParams();
  if (!isMobile) return <Navigate to={`/orders/${id ?? ''}`} replace />;
  return <>{children}</>;
}

/** The dashboard is for wide windows; narrow ones have their own home page. */
export function WideOnlyGuard({ children }: { children: ReactNode }) {
  const { isMobile } = useAppContext();
  if (isMobile) return <Navigate to="/home" replace />;
  return <>{children}</>;
}
