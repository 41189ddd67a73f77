import type { ApiClient } from '../../../services/core/api/ApiClient';
import { createAttachmentServices } from '../../../shared/attachments';

/** Which record a comment or a photo belongs to. */
export interface AttachmentTarget {
  content_type: string;
  object_id: number;
}

export interface ActionComment extends AttachmentTarget {
  body: string;
  context?: Record<string, unknown>;
}

/** Comments and photos of the order's actions, cancellations and inspections. */
export interface ActionAttachments {
  postComment(comment: ActionComment): Promise<{ id: number }>;
  /** Uploads every photo; answers the stored ids, and fails when any upload failed. */
  uploadImages(files: File[], target: AttachmentTarget): Promise<number[]>;
}

// The callers tell the user what failed in their own words.
const QUIET = { params: { skip_error_handling: true } };

export function createActionAttachments(api: ApiClient): ActionAttachments {
  return {
    async postComment(comment) {
      return (await api.post<{ id: number }>('/v1/attachments/comments/', { links: [], ...comment }, QUIET)).data;
    },
    async uploadImages(files, target) {
      // Through the shared images service: compressed first, large ones straight to storage.
      const images = createAttachmentServices(api).images;
      const results = await Promise.allSettled(files.map(async (file) => (await images.upload(file, target, undefined, false, QUIET)).id));
      const failed = results.find((result): result is PromiseRejectedResult => result.status === 'rejected');
      if (failed) throw failed.reason;
      return results.map((result) => (result as PromiseFulfilledResult<number>).value);
    },
  };
}
