import { BehaviorSubject } from 'rxjs';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../services/core/i18n/i18n';
import { IntegrationDisconnects } from '../../services/core/api/IntegrationDisconnects';
import { announceIntegrationDisconnects } from '../utils/announceIntegrationDisconnects';

beforeAll(async () => {
  await initI18n();
});

describe('a disconnected integration', () => {
  it('is told once by its name, then connections, catalogue and settings reload', async () => {
    const disconnects = new IntegrationDisconnects();
    const services = {
      integrationDisconnects: disconnects,
      integrations: { integrations$: new BehaviorSubject([{ id: 1, slug: 'wazzup', code: 'wazzup', name: 'Wazzup chats' }]), listIntegrations: vi.fn() },
      tenants: { listIntegrations: vi.fn() },
      settings: { refreshSettings: vi.fn() },
    };
    const notify = vi.fn();
    const stop = announceIntegrationDisconnects(services as never, notify);
    disconnects.report('wazzup');
    disconnects.report('ghost');
    await vi.waitFor(() => expect(notify).toHaveBeenCalledTimes(2));
    expect(notify.mock.calls.map(([text]) => text)).toEqual([
      expect.stringContaining('Wazzup chats'),
      expect.stringContaining('ghost'),
    ]);
    expect([services.tenants.listIntegrations, services.integrations.listIntegrations, services.settings.refreshSettings].map((fn) => fn.mock.calls.length)).toEqual([2, 2, 2]);
    stop();
  });
});
