import { describe, expect, it } from 'vitest';
import type { PermissionCatalogueEntry } from '../types/accessTypes';
import { buildConstantsMap, normaliseConstants } from '../utils/constants';
import { buildConnectionMap, buildModuleMap, isConnected } from '../utils/moduleChecks';
import { normaliseSettings } from '../utils/normaliseOrderLayout';
import { orderUsers } from '../utils/orderUsers';
import { buildPermissionIndex, hasModelPerm, hasPerm, hasTypePerm } from '../utils/permissionChecks';
import { computeSectionFlags, initialSectionFlags } from '../utils/sectionFlags';
import { nextOrdering, resolveTableColumns } from '../utils/tableColumns';

const catalogue: PermissionCatalogueEntry[] = [
  { type: 'client', model: 'client', permissions: [{ id: 1, codename: 'view_client' }, { id: 2, codename: 'change_client' }, { id: 3, codename: 'export_clients' }] },
  { type: 'order', model: 'order', permissions: [{ id: 10, codename: 'view_order' }, { id: 11, codename: 'add_order' }] },
  { type: 'metrics', model: 'metrics', permissions: [{ id: 20, codename: 'view_metrics' }] },
  { type: 'inventory', model: 'inventorymaintenance', permissions: [{ id: 30, codename: 'view_inventorymaintenance' }] },
];
const index = buildPermissionIndex(catalogue);
const viewer = { group: 5, perms: [1] };
const owner = { is_superuser: true, group: null };

describe('permission checks', () => {
  it('indexes actions by the codename prefix, whole codename otherwise', () => {
    expect(index.actions[2]).toBe('change');
    expect(index.actions[3]).toBe('export_clients');
    expect(index.types.client).toEqual([1, 2, 3]);
  });

  it.each([
    ['hasPerm held', hasPerm(index, viewer, 'view_client'), true],
    ['hasPerm not held', hasPerm(index, viewer, 'change_client'), false],
    ['hasPerm unknown codename', hasPerm(index, viewer, 'fly_away'), false],
    ['hasPerm without user', hasPerm(index, null, 'view_client'), false],
    ['owner without role, show_admin', hasPerm(index, owner, 'add_order'), true],
    ['owner with show_admin off', hasPerm(index, owner, 'add_order', false), false],
    ['section held', hasTypePerm(index, viewer, 'client'), true],
    ['section not held', hasTypePerm(index, viewer, 'order'), false],
    ['unknown section', hasTypePerm(index, viewer, 'spaceships'), false],
    ['section without role', hasTypePerm(index, { perms: [1] }, 'client'), false],
    ['model, change', hasModelPerm(index, viewer, 'client', 'change'), false],
    ['model, no action', hasModelPerm(index, viewer, 'client'), true],
    ['model, list of actions', hasModelPerm(index, viewer, 'client', ['add', 'view']), true],
    ['model, empty list', hasModelPerm(index, viewer, 'client', []), false],
    ['unknown model', hasModelPerm(index, viewer, 'ghost'), false],
    ['owner passes model checks', hasModelPerm(index, owner, 'order', 'delete'), true],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe('section flags', () => {
  const modules = buildModuleMap([
    { id: 1, slug: 'rent', code: 'RENT', name: 'Rent' },
    { id: 2, slug: '', code: 'finance', name: 'Finance' },
    { id: 3, slug: 'client', code: 'CLIENT', name: 'Clients' },
  ]);
  const connections = buildConnectionMap([
    { id: 7, integration: 1, connected: true },
    { id: 8, integration: 2, connected: true },
    { id: 9, integration: 3, connected: false },
  ]);
  const connected = (slug: string) => isConnected(modules, connections, slug);

  it('finds modules by slug, by code when the slug is empty, and by id', () => {
    expect(modules.rent.code).toBe('rent');
    expect(connected('finance')).toBe(true);
    expect(isConnected(modules, connections, 1)).toBe(true);
    expect(connected('client')).toBe(false);
    expect(connected('nothing')).toBe(false);
  });

  it('combines rights with modules; metrics needs orders or shop; integrations only for KZT', () => {
    const flags = computeSectionFlags({ index, user: { group: 5, perms: [1, 20] }, currency: 'USD', connected });
    expect(flags.CLIENT).toBe(false);
    expect(flags.ORDER).toBe(false);
    expect(flags.METRICS).toBe(false);
    expect(flags.INTEGRATIONS).toBe(false);
    expect(flags.SETTINGS).toBe(false);
    const withOrders = computeSectionFlags({ index, user: { group: 5, perms: [10, 20], is_staff: true }, currency: 'KZT', connected });
    expect(withOrders).toMatchObject({ ORDER: true, METRICS: true, INTEGRATIONS: true, SETTINGS: true, USERS: false });
    expect(initialSectionFlags()).toMatchObject({ INTEGRATIONS: true, ORDER: false });
  });
});

describe('settings normalisation', () => {
  it('keeps known right-hand blocks in stored order and appends the missing ones', () => {
    const settings = normaliseSettings({ order_layout_right_v2: ['comments', 'unknown', 'docs'] });
    expect(settings.order_layout_right_v2).toEqual([
      'comments', 'docs', 'deposit', 'penalty', 'agent', 'media', 'deliveries', 'spending', 'payment_calendar', 'notes', 'inventorization',
    ]);
  });

  it('lays the stored left layout over the defaults', () => {
    const settings = normaliseSettings({ order_layout_left: { width: 480, ordering: ['products'], ordering_info: ['bogus'] }, currency: 'KZT' });
    expect(settings.order_layout_left).toEqual({
      width: 480,
      ordering: ['products', 'info'],
      ordering_flex_style: ['column', 'column'],
      ordering_info: ['client', 'agent', 'datetime'],
      ordering_products: ['inventories', 'unique_inventories', 'sets', 'services', 'sales'],
    });
    expect(settings.currency).toBe('KZT');
  });

  it('maps every reference list by id, a missing list empty', () => {
    const map = buildConstantsMap(normaliseConstants({ APPLICATION_READY: true, RENTAL_POINTS: [{ id: 4, name: 'Центр' }] }));
    expect(map.RENTAL_POINTS['4']).toEqual({ id: 4, name: 'Центр' });
    expect(map.ORDER_REQUEST_STATUS).toEqual({});
  });
});

describe('users and table columns', () => {
  it('orders active staff, active sublessees, inactive staff, inactive sublessees; drops others', () => {
    const users = [
      { id: 1, is_sublease: true, is_active: false },
      { id: 2, is_staff: true, is_active: false },
      { id: 3, is_sublease: true },
      { id: 4, is_superuser: true },
      { id: 5 },
    ];
    expect(orderUsers(users).map((user) => user.id)).toEqual([4, 3, 2, 1]);
  });

  const columns = [{ key: 'name' }, { key: 'price' }, { key: 'barcode', optional: true }, { key: 'notes' }];

  it.each([
    ['no configuration: all but optional', undefined, ['name', 'price', 'notes']],
    ['stored order first, then the rest', [{ key: 'barcode', active: true }, { key: 'name', active: true }, { key: 'price', active: false }], ['barcode', 'name', 'notes']],
  ])('%s', (_name, stored, expected) => {
    expect(resolveTableColumns(columns, stored).map((column) => column.key)).toEqual(expected);
  });

  it('cycles ordering ascending, descending, unsorted', () => {
    expect(nextOrdering(undefined, 'name')).toBe('name');
    expect(nextOrdering('name', 'name')).toBe('-name');
    expect(nextOrdering('-name', 'name')).toBeUndefined();
  });
});
