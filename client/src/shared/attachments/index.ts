import { core } from '../../services/core';
import { type AttachmentServices, createAttachmentServices } from './services/attachmentServices';

let services: AttachmentServices | undefined;

/** The attachment services over the application's one API client (created on first use). */
export function attachmentServices(): AttachmentServices {
  services ??= createAttachmentServices(core().api);
  return services;
}

/** Forwards to the shared instance, created when first used rather than when imported. */
function lazy<K extends keyof AttachmentServices>(name: K): AttachmentServices[K] {
  return new Proxy({} as AttachmentServices[K], {
    get(_, property) {
      const target = attachmentServices()[name] as unknown as Record<string | symbol, unknown>;
      const value = target[property];
      return typeof value === 'function' ? (value as (...args: unknown[]) => unknown).bind(target) : value;
    },
    set(_, property, value) {
      (attachmentServices()[name] as unknown as Record<string | symbol, unknown>)[property] = value;
      return true;
    },
  });
}

export const imagesService = lazy('images');
export const filesService = lazy('files');
export const commentsService = lazy('comments');
export const linksService = lazy('links');

export { createAttachmentServices };
export type { AttachmentServices };
export { CommentsService } from './services/CommentsService';
export { FilesService } from './services/FilesService';
export { ImagesService } from './services/ImagesService';
export { LinksService } from './services/LinksService';
export { FILE_DIRECT_BYTES, IMAGE_DIRECT_BYTES, goesDirect } from './services/directUpload';
export * from './types/attachmentTypes';
export { sameScope, scopeKey } from './utils/scopeKey';
