import { Suspense, type ComponentType, type LazyExoticComponent } from 'react';
import { Navigate, createBrowserRouter, createHashRouter, type RouteObject } from 'react-router-dom';
import { AppFrame } from '../app/components/AppFrame';
import { HomePage } from '../app/components/HomePage';
import { IndexRedirect } from '../app/components/IndexRedirect';
import { NotFoundPage } from '../app/components/NotFoundPage';
import { RootLayout } from '../app/components/RootLayout';
import { RouteErrorPage } from '../app/components/RouteErrorPage';
import { SignInGuard } from '../app/components/SignInGuard';
import { AuthLayout } from '../auth/components/AuthLayout';
import { core } from '../services/core';
import { lazyWithRetry } from '../services/core/version/lazyWithRetry';

const screen = (load: () => Promise<{ default: ComponentType<any> }>) =>
  lazyWithRetry(load, () => void core().versionWatch.onChunkError());

const SignInPage = screen(() => import('../auth/components/SignInPage'));
const RegisterPage = screen(() => import('../auth/components/RegisterPage'));
const RegisterEmailPage = screen(() => import('../auth/components/RegisterEmailPage'));
const ResetPasswordPage = screen(() => import('../auth/components/ResetPasswordPage'));
const ResetConfirmEmailPage = screen(() => import('../auth/components/ResetConfirmEmailPage'));
const ResetNewPasswordPage = screen(() => import('../auth/components/ResetNewPasswordPage'));
const InvitePage = screen(() => import('../auth/components/InvitePage'));

function lazyElement(Component: LazyExoticComponent<ComponentType<any>>) {
  return (
    <Suspense fallback={null}>
      <Component />
    </Suspense>
  );
}

/** The route table. Later screens join the signed-in branch. */
export const appRoutes: RouteObject[] = [
  {
    element: <RootLayout />,
    children: [
      {
        path: '',
        element: (
          <SignInGuard>
            <AppFrame />
          </SignInGuard>
        ),
        children: [
          {
            errorElement: <RouteErrorPage />,
            children: [
              { index: true, element: <IndexRedirect /> },
              { path: 'dashboard', element: <HomePage /> },
              { path: 'home', element: <HomePage /> },
            ],
          },
        ],
      },
      { path: 'invite/:token', element: lazyElement(InvitePage) },
      {
        path: 'auth',
        element: <AuthLayout />,
        children: [
          { index: true, element: lazyElement(SignInPage) },
          { path: 'register', element: lazyElement(RegisterPage) },
          { path: 'register/email', element: lazyElement(RegisterEmailPage) },
          { path: 'reset-password', element: lazyElement(ResetPasswordPage) },
          { path: 'reset-password/confirm-email', element: lazyElement(ResetConfirmEmailPage) },
          { path: 'reset-password/new-password', element: lazyElement(ResetNewPasswordPage) },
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
