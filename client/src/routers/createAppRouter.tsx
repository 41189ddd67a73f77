import { Navigate, createBrowserRouter, createHashRouter, type RouteObject } from 'react-router-dom';
import { NotFoundPage } from '../app/components/NotFoundPage';
import { RootLayout } from '../app/components/RootLayout';
import { RouteErrorPage } from '../app/components/RouteErrorPage';
import { SignInGuard } from '../app/components/SignInGuard';
import { SubleaseGuard } from './guards/SubleaseGuard';
import { AuthLayout } from '../auth/components/AuthLayout';
import { signedInRoutes } from './signedInRoutes';
import { lazyElement, placeholder, preloadableScreen, screen } from './utils/routeBuilders';

// Neither the signed-in frame (menus, bars) nor the sign-in screen is in the start-up bundle; the
// one a start is likely to show is fetched during boot (session restore, splash), not after it.
const AppFrame = preloadableScreen(() => import('../app/components/AppFrame').then((m) => ({ default: m.AppFrame })));
const SignInPage = preloadableScreen(() => import('../auth/components/SignInPage'));

/** Starts loading the first screen's code; a failure is left to the screen's own load. */
export function preloadFirstScreen(signedIn: boolean): void {
  (signedIn ? AppFrame : SignInPage).preload();
}
const RegisterPage = screen(() => import('../auth/components/RegisterPage'));
const RegisterEmailPage = screen(() => import('../auth/components/RegisterEmailPage'));
const ResetPasswordPage = screen(() => import('../auth/components/ResetPasswordPage'));
const ResetConfirmEmailPage = screen(() => import('../auth/components/ResetConfirmEmailPage'));
const ResetNewPasswordPage = screen(() => import('../auth/components/ResetNewPasswordPage'));
const InvitePage = screen(() => import('../auth/components/InvitePage'));

/** The route table: the signed-in branch inside the layout, the public pages, and 404. */
export const appRoutes: RouteObject[] = [
  {
    element: <RootLayout />,
    children: [
      {
        path: '',
        element: (
          <SignInGuard>
            {AppFrame.element()}
          </SignInGuard>
        ),
        children: [
          {
            errorElement: <RouteErrorPage />,
            children: [{ element: <SubleaseGuard />, children: signedInRoutes }],
          },
        ],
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

/** A hash navigator in the desktop program and for pages opened from files, else history. */
export function createAppRouter(useHash: boolean) {
  return useHash ? createHashRouter(appRoutes) : createBrowserRouter(appRoutes);
}
