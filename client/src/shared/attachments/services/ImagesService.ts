import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { RequestOptions } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope, StoredImage, UploadProgress } from '../types/attachmentTypes';
import { compressImage, compressQuietly, type ImageCodec, type LoadingNotice } from '../utils/compressImage';
import { needsCompression } from '../utils/imageRules';
import { appendScope } from '../utils/scopeKey';
import { type RawPut, directUpload, goesDirect, withProgress } from './directUpload';
import { listResults } from './ScopedLists';
import { ScopedResource } from './ScopedResource';

export interface ImageServiceDeps {
  codec: ImageCodec;
  put: RawPut;
  /** A fresh loading toast each time one is needed. */
  notice: () => LoadingNotice;
}

/** Images are compressed already: the upload size check does not apply. */
const compressedOptions = (options: RequestOptions = {}): RequestOptions => ({
  ...options,
  params: { ...options.params, skip_size_check: true },
});

/** Photos of any record, compressed before they leave the machine. */
export class ImagesService extends ScopedResource<StoredImage> {
  constructor(
    api: ApiClient,
    private readonly deps: ImageServiceDeps,
  ) {
    super(api, 'v1/attachments/images');
  }

  imagesFor$(scope: AttachmentScope) {
    return this.lists.for$(scope);
  }

  private compress(file: File): Promise<File> {
    return compressImage(file, this.deps.codec, this.deps.notice());
  }

  /** Compresses, uploads by form or straight to storage by size, then reloads the scope. */
  async upload(file: File, scope: AttachmentScope, onProgress?: UploadProgress, reload = true, options: RequestOptions = {}): Promise<StoredImage> {
    const compressed = await this.compress(file);
    const stored = goesDirect('image', compressed.size)
      ? await directUpload<StoredImage>(this.api, this.deps.put, 'image', compressed, scope, onProgress, options)
      : await this.sendForm(compressed, scope, withProgress(options, onProgress));
    if (reload) void this.cache(scope);
    return stored;
  }

  /** Compresses and uploads by form. */
  async post(file: File, scope: AttachmentScope, options?: RequestOptions): Promise<StoredImage>;
  async post(body: unknown, options?: RequestOptions): Promise<StoredImage>;
  async post(file: unknown, scopeOrOptions?: unknown, options?: RequestOptions): Promise<StoredImage> {
    if (!(file instanceof Blob)) return super.post(file, scopeOrOptions as RequestOptions);
    return this.sendForm(await this.compress(file as File), scopeOrOptions as AttachmentScope, options);
  }

  private async sendForm(file: File, scope: AttachmentScope, options?: RequestOptions): Promise<StoredImage> {
    const form = new FormData();
    form.append('image', file, file.name);
    appendScope(form, scope, file.name);
    return (await this.api.post<StoredImage>(this.getUrl(), form, compressedOptions(options))).data;
  }

  /** Compresses all (with a running count), then uploads them in one request. */
  async bulkPost(files: File[], scope: AttachmentScope, options?: RequestOptions): Promise<StoredImage[]> {
    const total = files.filter(needsCompression).length;
    const notice = total ? this.deps.notice() : undefined;
    const compressed: File[] = [];
    let done = 0;
    const progress = () => notice?.show(`Сжатие изображений ${done}/${total}...`);
    try {
      progress();
      for (const file of files) {
        if (!needsCompression(file)) {
          compressed.push(file);
          continue;
        }
        compressed.push(await compressQuietly(file, this.deps.codec));
        done += 1;
        progress();
      }
    } finally {
      notice?.close();
    }
    const form = new FormData();
    compressed.forEach((file) => form.append('images', file, file.name));
    appendScope(form, scope);
    const { data } = await this.api.post<StoredImage[]>(this.getUrl('bulk_create'), form, compressedOptions(options));
    void this.cache(scope);
    return listResults<StoredImage>(data);
  }
}
