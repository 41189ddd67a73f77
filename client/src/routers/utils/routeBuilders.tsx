import { Suspense, useState, type ComponentType, type LazyExoticComponent, type ReactNode } from 'react';
import { Navigate, type RouteObject } from 'react-router-dom';
import { core } from '../../services/core';
import { lazyWithRetry } from '../../services/core/version/lazyWithRetry';
import { SectionTabs } from '../components/SectionTabs';
import { NumericIdGuard } from '../guards/NumericIdGuard';

/** Screen code loads on first use (retrying once after a new version replaced the files). */
export const screen = (load: () => Promise<{ default: ComponentType<any> }>) =>
  lazyWithRetry(load, () => void core().versionWatch.onChunkError());

/**
 * A screen whose code can be fetched ahead of its first use. Once fetched it is drawn at once,
 * without the extra render pass a lazy component takes on its first use.
 */
export function preloadableScreen(load: () => Promise<{ default: ComponentType<any> }>) {
  let loaded: ComponentType<any> | undefined;
  const fetchCode = () => load().then((module) => ((loaded = module.default), module));
  const Lazy = screen(fetchCode);
  function Screen() {
    // Chosen once per mount: switching type later would remount the screen and lose its state.
    const [Component] = useState<ComponentType<any>>(() => loaded ?? Lazy);
    return <Component />;
  }
  const element = () => (
    <Suspense fallback={null}>
      <Screen />
    </Suspense>
  );
  // Settles once fetched or failed: a failure is left to the screen's own load.
  const preload = (): Promise<void> => fetchCode().then(() => undefined, () => undefined);
  return { element, preload };
}

export function lazyElement(Component: LazyExoticComponent<ComponentType<any>>) {
  return (
    <Suspense fallback={null}>
      <Component />
    </Suspense>
  );
}

const Placeholder = screen(() => import('../../shared/components/ScreenPlaceholder'));

export const placeholder = () => lazyElement(Placeholder);

export const redirect = (to: string): ReactNode => <Navigate to={to} replace relative="path" />;

/** A screen not built yet at `path`. */
export const page = (path: string, children?: RouteObject[]): RouteObject => ({ path, element: placeholder(), children });

/** A screen behind the numeric id guard. */
export const idPage = (path: string, param: string | string[], to: string, children?: RouteObject[]): RouteObject => ({
  path,
  element: <NumericIdGuard param={param} redirect={to}>{children ? <SectionTabs tabs={tabNames(children)} /> : placeholder()}</NumericIdGuard>,
  children,
});

function tabNames(children: RouteObject[]): string[] {
  return children.map((child) => child.path).filter((path): path is string => !!path && path !== '*' && !path.includes(':'));
}

/** Tabs as nested routes: the empty child opens `fallback`; unknown children go to `unknownTo`. */
export function tabs(names: (string | RouteObject)[], fallback?: string, unknownTo?: string): RouteObject[] {
  const children: RouteObject[] = names.map((name) => (typeof name === 'string' ? page(name) : name));
  if (fallback) children.unshift({ index: true, element: redirect(fallback) });
  if (unknownTo) children.push({ path: '*', element: redirect(unknownTo) });
  return children;
}

/** A section whose tabs are nested routes. */
export const section = (path: string, children: RouteObject[], element?: ReactNode): RouteObject => ({
  path,
  element: element ?? <SectionTabs tabs={tabNames(children)} />,
  children,
});
