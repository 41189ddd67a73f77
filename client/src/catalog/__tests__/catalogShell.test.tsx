import { cleanup, render, screen } from '@testing-library/react';
import { RouterProvider, createMemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';

const context = { settings: { feature_group: true } as Record<string, unknown> };
vi.mock('../../app/context/AppContext', () => ({
  useAppContext: () => ({
    settings: context.settings,
    access: { hasTypePerm: () => false },
    integrationMap: {},
    integrationConnectionMap: {},
  }),
}));

const { default: CatalogShell } = await import('../components/shell/CatalogShell');

afterEach(cleanup);

function open(path: string) {
  const router = createMemoryRouter(
    [{ path: 'catalog', element: <CatalogShell />, children: [{ path: ':tab', element: <p data-testid="tab-content">content</p> }] }],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

describe('catalogue from the menu', () => {
  it.each([
    [{ feature_group: true }, '/catalog/groups'],
    [{ feature_group: false }, '/catalog/inventory'],
  ])('opens its first tab (%j) instead of an empty page', async (settings, first) => {
    context.settings = settings;
    const router = open('/catalog');
    expect(await screen.findByTestId('tab-content')).toBeTruthy();
    expect(router.state.location.pathname).toBe(first);
  });
});
