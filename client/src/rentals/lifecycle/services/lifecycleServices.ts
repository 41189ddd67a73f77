import { core } from '../../../services/core';
import { createActionAttachments, type ActionAttachments } from './actionAttachments';
import { LifecycleResource } from './LifecycleResource';
import type { ActionPorts } from './runAction';

export interface LifecycleServices {
  resource: LifecycleResource;
  attachments: ActionAttachments;
  ports: ActionPorts;
}

let services: LifecycleServices | undefined;

/** The lifecycle calls over the application's one API client. */
export function lifecycleServices(): LifecycleServices {
  if (!services) {
    const { api, analytics } = core();
    const resource = new LifecycleResource(api);
    const attachments = createActionAttachments(api);
    services = {
      resource,
      attachments,
      ports: {
        sendAction: (orderId, body) => resource.sendAction(orderId, body),
        attachments,
        // Analytics drops events itself while no project key is configured.
        track: (event, properties) => analytics.track(event, properties),
      },
    };
  }
  return services;
}
