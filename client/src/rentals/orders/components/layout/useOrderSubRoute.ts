import { useCallback } from 'react';
import { useLocation, useNavigate, useResolvedPath } from 'react-router-dom';

/** The first path segment under the order's own route, and a way to open another one. */
export function useOrderSubRoute(): { segment: string; open: (segment: string, replace?: boolean) => void } {
  const base = useResolvedPath('.').pathname.replace(/\/+$/, '');
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const rest = pathname.startsWith(`${base}/`) ? pathname.slice(base.length + 1) : '';
  const open = useCallback((segment: string, replace = false) => navigate(segment ? `${base}/${segment}` : base, { replace }), [base, navigate]);
  return { segment: rest.split('/')[0] ?? '', open };
}
