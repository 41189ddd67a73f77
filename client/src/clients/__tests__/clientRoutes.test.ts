import type { RouteObject } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { clientTabs } from '../constants/clientTabs';
import { clientRoutes } from '../routes';

const page = clientRoutes.find((route) => route.path === 'clients/:clientId') as RouteObject;
const childPaths = (page.children ?? []).map((child) => child.path).filter(Boolean);

describe('client page tabs', () => {
  it('driver tabs are for taxi tenants only; conditions is never a tab button', () => {
    expect(clientTabs(false)).toEqual(['rents', 'calls', 'documents', 'debts', 'bonuses', 'attachments', 'comments']);
    expect(clientTabs(true)).toEqual(['info', 'rents', 'calls', 'documents', 'driver-data', 'debts', 'bonuses', 'attachments', 'penalty', 'wallet', 'comments']);
  });

  it('every tab button and the address-only tabs have a route; notes leads to comments; the page opens on rents', () => {
    expect(childPaths).toEqual(expect.arrayContaining([...clientTabs(true), 'conditions', 'notes']));
    const notes = page.children?.find((child) => child.path === 'notes');
    expect((notes?.element as { props?: { to?: string } })?.props?.to).toBe('../comments');
    const index = page.children?.find((child) => child.index);
    expect((index?.element as { props?: { to?: string } })?.props?.to).toBe('rents');
  });

  it.each(['clients', 'clients/add', 'clients/:clientId/edit', 'clients/conditions', 'clients/balance'])('route %s exists', (path) => {
    expect(clientRoutes.some((route) => route.path === path)).toBe(true);
  });
});
