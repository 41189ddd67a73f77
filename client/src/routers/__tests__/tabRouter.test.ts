import { createMemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { appRoutes, createTabRouter } from '../createAppRouter';
import type { TabRouter } from '../../shared/tabs/TabManager';

/** The chain of matched routes, by their paths, for comparing two tables. */
const matched = (router: TabRouter) =>
  router.state.matches.map(({ route }) => route.path ?? (route.index ? '(index)' : '(layout)')).join(' > ');

describe('a tab opened on the sign-in screen', () => {
  it.each([
    '/', '/dashboard', '/orders/15', '/orders/15/payments/add', '/orders/all', '/clients', '/settings/main',
    '/somewhere/else', '/auth/reset-password', '/auth/unknown', '/invite/abc', '/mcp',
  ])('reaches %s as a tab holding every route does', async (path) => {
    const tab = createTabRouter('/auth?redirect=%2F');
    expect(matched(tab)).toBe(matched(createMemoryRouter(appRoutes, { initialEntries: ['/auth?redirect=%2F'] })));
    await tab.navigate(path);
    const complete = createMemoryRouter(appRoutes, { initialEntries: [path] });
    expect(matched(tab)).toBe(matched(complete));
    expect(tab.state.location.pathname).toBe(path);
  });
});
