import { AxiosError, AxiosHeaders, type InternalAxiosRequestConfig } from 'axios';
import { firstValueFrom, filter, type Observable } from 'rxjs';
import { beforeEach, describe, expect, it } from 'vitest';
import { createCoreServices } from '../..';
import { wordForm } from '../../i18n/wordForms/wordForms';

// Two companies of one owner that differ in everything a company keeps for itself.
const COMPANIES: Record<string, Record<string, unknown>> = {
  '1': {
    '/v1/tenant/account/': { id: 1, name: 'Alpha', currency: 'KZT', type: 1 },
    '/v1/crm/settings/': { currency: 'KZT', language: 'ru' },
    '/v1/crm/constants/': { PAYMENT_TYPES: [{ id: 1, name: 'cash' }] },
    '/v1/crm/settings/labels/': [{ key: 'inventory', language: 'ru', nominative_singular: 'Камера' }],
    '/v1/crm/integrations/': [{ id: 7, slug: 'sms', code: 'sms', name: 'SMS' }],
    '/v1/tenant/integrations/': [{ id: 70, integration: 7, connected: true }],
    '/v1/crm/permissions/groups/': [{ id: 11, name: 'Alpha cashiers', type: 'user', permissions: [] }],
  },
  '2': {
    '/v1/tenant/account/': { id: 2, name: 'Beta', currency: 'USD', type: 1 },
    '/v1/crm/settings/': { currency: 'USD', language: 'ru' },
    '/v1/crm/constants/': { PAYMENT_TYPES: [{ id: 2, name: 'card' }] },
    '/v1/crm/settings/labels/': [{ key: 'inventory', language: 'ru', nominative_singular: 'Машина' }],
    '/v1/crm/integrations/': [{ id: 8, slug: 'gps', code: 'gps', name: 'GPS' }],
    '/v1/tenant/integrations/': [],
    '/v1/crm/permissions/groups/': [{ id: 12, name: 'Beta drivers', type: 'user', permissions: [] }],
  },
};

function setup() {
  const services = createCoreServices();
  services.api.http.defaults.adapter = async (config: InternalAxiosRequestConfig) => {
    const tenant = AxiosHeaders.from(config.headers).get('X-Tenant-Id') as string | undefined;
    const path = config.url ?? '';
    const data =
      path === '/v1/auth/profile/'
        ? { id: 3, email: 'owner@demo.kz', is_superuser: true }
        : path === '/v1/tenant/'
          ? [{ id: 1, name: 'Alpha' }, { id: 2, name: 'Beta' }]
          : path === '/v1/crm/users/'
            ? { count: 0, next: null, results: [] }
            : COMPANIES[tenant ?? '']?.[path];
    const response = { data: data ?? {}, status: data === undefined ? 404 : 200, statusText: '', headers: {}, config };
    if (data === undefined) throw new AxiosError('not found', 'ERR_BAD_REQUEST', config, {}, response as never);
    return response;
  };
  return services;
}

const settled = <T>(stream: Observable<T>, check: (value: T) => boolean) => firstValueFrom(stream.pipe(filter(check)));

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  localStorage.setItem('token', JSON.stringify({ access: 'a', refresh: 'r' }));
  sessionStorage.setItem('tenant_id', '1');
});

describe('switching company', () => {
  it('reloads every stream of the company’s own data: settings, constants, labels, modules, connections, roles', async () => {
    const core = setup();
    const labels = core.settings.labels$.subscribe();
    const watch = {
      settings: core.settings.config$,
      constants: core.settings.constants$,
      labels: core.settings.labels$,
      modules: core.integrations.integrations$,
      connections: core.tenants.integrations$,
      roles: core.permissions.groups$,
      tenant: core.tenants.tenant$,
    };
    await settled(watch.settings, (settings) => settings?.currency === 'KZT');
    await settled(watch.labels, (list) => list.length > 0);
    expect(wordForm('inventory', 'nominative_singular')).toBe('Камера');
    expect((await firstValueFrom(watch.modules)).map((module) => module.slug)).toEqual(['sms']);
    expect(await settled(watch.connections, (list) => list.length > 0)).toHaveLength(1);

    core.tenants.setTenant({ id: 2 });

    // Each stream must come to the new company's own data (before, they kept the old one's).
    await settled(watch.settings, (settings) => settings?.currency === 'USD');
    await settled(watch.constants, (constants) => constants.PAYMENT_TYPES?.[0]?.id === 2);
    await settled(watch.labels, (list) => list[0]?.nominative_singular === 'Машина');
    expect(wordForm('inventory', 'nominative_singular')).toBe('Машина');
    expect((await settled(watch.modules, (list) => list.length > 0)).map((module) => module.slug)).toEqual(['gps']);
    await settled(watch.connections, (list) => list.length === 0);
    await settled(watch.roles, (list) => list[0]?.name === 'Beta drivers');
    expect((await settled(watch.tenant, (tenant) => !!tenant))?.name).toBe('Beta');
    labels.unsubscribe();
  });
});
