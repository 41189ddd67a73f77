import { Navigate, createBrowserRouter, createHashRouter, createMemoryRouter, type RouteObject } from 'react-router-dom';
import { NotFoundPage } from '../app/components/NotFoundPage';
import { RootLayout } from '../app/components/RootLayout';
import { RouteErrorPage } from '../app/components/RouteErrorPage';
import { SignInGuard } from '../app/components/SignInGuard';
import { SubleaseGuard } from './guards/SubleaseGuard';
import type { TabRouter } from '../shared/tabs/TabManager';
import { AuthLayout } from '../auth/components/AuthLayout';
import { signedInRoutes } from './signedInRoutes';
import { lazyElement, placeholder, preloadableScreen, screen } from './utils/routeBuilders';

// Neither the signed-in frame (menus, bars) nor the sign-in screen is in the start-up bundle; the
// one a start is likely to show is fetched during boot (session restore, splash), not after it.
const AppFrame = preloadableScreen(() => import('../app/components/AppFrame').then((m) => ({ default: m.AppFrame })));
const SignInPage = preloadableScreen(() => import('../auth/components/SignInPage'));

/** Starts loading the first screen's code; settles when it is there (or failed to load). */
export function preloadFirstScreen(signedIn: boolean): Promise<void> {
  return (signedIn ? AppFrame : SignInPage).preload();
}
const RegisterPage = screen(() => import('../auth/components/RegisterPage'));
const RegisterEmailPage = screen(() => import('../auth/components/RegisterEmailPage'));
const ResetPasswordPage = screen(() => import('../auth/components/ResetPasswordPage'));
const ResetConfirmEmailPage = screen(() => import('../auth/components/ResetConfirmEmailPage'));
const ResetNewPasswordPage = screen(() => import('../auth/components/ResetNewPasswordPage'));
const InvitePage = screen(() => import('../auth/components/InvitePage'));

const SIGNED_IN_ROUTE_ID = 'signed-in';

// The signed-in screens: most of the table.
const signedInBranch: RouteObject[] = [
  {
    errorElement: <RouteErrorPage />,
    children: [{ element: <SubleaseGuard />, children: signedInRoutes }],
  },
];

/** The route table: the signed-in branch inside the layout, the public pages, and 404. */
const routeTable = (signedInChildren: RouteObject[]): RouteObject[] => [
  {
    element: <RootLayout />,
    children: [
      {
        id: SIGNED_IN_ROUTE_ID,
        path: '',
        element: (
          <SignInGuard>
            {AppFrame.element()}
          </SignInGuard>
        ),
        children: signedInChildren,
      },
      { path: 'mcp', element: placeholder() },
      { path: 'mcp/consent', element: <SignInGuard>{placeholder()}</SignInGuard> },
      { path: 'invite/:token', element: lazyElement(InvitePage) },
      {
        path: 'auth',
        element: <AuthLayout />,
        children: [
          { index: true, element: SignInPage.element() },
          { path: 'register', element: lazyElement(RegisterPage) },
          { path: 'register/email', element: lazyElement(RegisterEmailPage) },
          { path: 'reset-password', element: lazyElement(ResetPasswordPage) },
          { path: 'reset-password/confirm-email', element: lazyElement(ResetConfirmEmailPage) },
          { path: 'reset-password/new-password', element: lazyElement(ResetNewPasswordPage) },
          { path: 'google-callback', element: placeholder() },
          { path: '*', element: <Navigate to="/auth/" replace /> },
        ],
      },
      { path: '*', element: <NotFoundPage /> },
    ],
  },
];

export const appRoutes: RouteObject[] = routeTable(signedInBranch);
const publicRoutes: RouteObject[] = routeTable([]);

const isPublicPath = (path: string) => /^\/auth(\/|\?|$)/.test(path);

/**
 * A tab's navigator. One that opens on the sign-in screens starts without the signed-in screens'
 * routes: each match ranks every route of the table, which with them cost a start to the sign-in
 * form two slow passes over hundreds of routes. They are added before its first navigation.
 */
export function createTabRouter(path: string): TabRouter {
  if (!isPublicPath(path)) return createMemoryRouter(appRoutes, { initialEntries: [path] });
  const router = createMemoryRouter(publicRoutes, { initialEntries: [path] });
  const navigate = router.navigate.bind(router);
  let complete = false;
  // Every navigation, the screens' own links included, goes through this method.
  router.navigate = ((...args: Parameters<typeof navigate>) => {
    if (!complete) {
      complete = true;
      router.patchRoutes(SIGNED_IN_ROUTE_ID, signedInBranch);
    }
    return navigate(...args);
  }) as typeof router.navigate;
  return router;
}

/** A hash navigator in the desktop program and for pages opened from files, else history. */
export function createAppRouter(useHash: boolean) {
  return useHash ? createHashRouter(appRoutes) : createBrowserRouter(appRoutes);
}
