import { firstValueFrom, timeout } from 'rxjs';
import type { CoreServices } from '../../services/core';
import { translate } from '../../services/core/i18n/i18n';
import { toast } from '../../shared/services/toast';

type Services = Pick<CoreServices, 'integrationDisconnects' | 'integrations' | 'tenants' | 'settings'>;

/**
 * Once per window: each integration the service reports as disconnected is told in one toast
 * (by its name when the catalogue knows it), then connections, catalogue and settings reload.
 * Returns the way to stop.
 */
export function announceIntegrationDisconnects(services: Services, notify: (text: string) => void = toast.error): () => void {
  const subscription = services.integrationDisconnects.disconnected$.subscribe(async (integration) => {
    const key = typeof integration === 'string' ? integration : JSON.stringify(integration);
    const modules = await firstValueFrom(services.integrations.integrations$.pipe(timeout({ first: 1000 }))).catch(() => []);
    const known = modules.find((module) => module.slug === key || module.code === key);
    notify(translate('integration.disconnected.toast', { name: known?.name || key }));
    services.tenants.listIntegrations();
    services.integrations.listIntegrations();
    services.settings.refreshSettings();
  });
  return () => subscription.unsubscribe();
}
