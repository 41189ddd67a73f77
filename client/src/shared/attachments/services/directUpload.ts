import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { RequestOptions } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope, UploadProgress } from '../types/attachmentTypes';

export const DIRECT_INIT_PATH = '/v1/attachments/direct/init/';
export const DIRECT_COMPLETE_PATH = '/v1/attachments/direct/complete/';
/** Files above this size go straight to storage. */
export const FILE_DIRECT_BYTES = 8 * 1024 * 1024;
/** Images above this size (after compression) go straight to storage. */
export const IMAGE_DIRECT_BYTES = 10 * 1024 * 1024;

export type DirectKind = 'file' | 'image';

export const goesDirect = (kind: DirectKind, size: number) => size > (kind === 'image' ? IMAGE_DIRECT_BYTES : FILE_DIRECT_BYTES);

/** Sends raw bytes to a pre-authorised address; rejects with the upload's error text. */
export type RawPut = (url: string, body: Blob, onProgress?: UploadProgress) => Promise<void>;

/** PUT by the web view's own request object: no API headers, no size limit, upload progress. */
export const xhrPut: RawPut = (url, body, onProgress) =>
  new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('PUT', url);
    request.upload.onprogress = (event) => onProgress?.(event.loaded, event.lengthComputable ? event.total : body.size);
    request.onload = () => {
      if (request.status >= 200 && request.status <= 299) resolve();
      else reject(new Error(`Upload failed: ${request.status}`));
    };
    request.onerror = () => reject(new Error('Upload network error'));
    request.onabort = () => reject(new Error('Upload network error'));
    // A Blob keeps its own type as the content type; send the bare bytes instead.
    void body.arrayBuffer().then((bytes) => request.send(bytes), () => reject(new Error('Upload network error')));
  });

/** init → PUT of the bytes → complete; the answer is the stored item. */
export async function directUpload<T>(
  api: ApiClient,
  put: RawPut,
  kind: DirectKind,
  file: File,
  scope: AttachmentScope,
  onProgress?: UploadProgress,
  options: RequestOptions = {},
): Promise<T> {
  const { data: ticket } = await api.post<{ url: string; key: string }>(DIRECT_INIT_PATH, { file_name: file.name, kind }, options);
  await put(ticket.url, file, onProgress);
  const body: Record<string, unknown> = {
    key: ticket.key,
    kind,
    file_name: file.name,
    content_type: scope.content_type,
    object_id: scope.object_id,
  };
  if (scope.type) body.type = scope.type;
  return (await api.post<T>(DIRECT_COMPLETE_PATH, body, options)).data;
}

/** Options of a form upload that reports its progress. */
export function withProgress(options: RequestOptions, onProgress?: UploadProgress): RequestOptions {
  if (!onProgress) return options;
  const report = (event: { loaded: number; total?: number }) => onProgress(event.loaded, event.total ?? event.loaded);
  return { ...options, onUploadProgress: report } as RequestOptions;
}
