import { useEffect, useState } from 'react';
import { RouterProvider, type createBrowserRouter } from 'react-router-dom';
import { core } from '../../services/core';
import { NoCompanyPage } from './NoCompanyPage';

type Router = ReturnType<typeof createBrowserRouter>;

/** The application, unless the address names a company that does not exist. */
export function AppRoot({ router }: { router: Router }) {
  const [exists, setExists] = useState<boolean | undefined>(undefined);
  useEffect(() => {
    const subscription = core().tenants.exists$.subscribe(setExists);
    return () => subscription.unsubscribe();
  }, []);
  useEffect(() => {
    if (exists === false) core().session.removeToken();
  }, [exists]);
  if (exists === false) return <NoCompanyPage />;
  return <RouterProvider router={router} />;
}
