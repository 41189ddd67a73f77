import { core } from '../../../services/core';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { CheckAttachments } from './checkAttachments';
import { InventorizationService } from './InventorizationService';

export function createStocktakingServices(api: ApiClient) {
  const attachments = new CheckAttachments(api);
  return { attachments, checks: new InventorizationService(api, attachments) };
}

let services: ReturnType<typeof createStocktakingServices> | undefined;

/** Stock-taking's services over the application's one API client. */
export function stocktaking() {
  services ??= createStocktakingServices(core().api);
  return services;
}
