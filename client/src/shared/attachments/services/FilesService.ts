import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { RequestOptions } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope, StoredFile, UploadProgress } from '../types/attachmentTypes';
import { appendScope } from '../utils/scopeKey';
import { type RawPut, directUpload, goesDirect, withProgress } from './directUpload';
import { listResults } from './ScopedLists';
import { ScopedResource } from './ScopedResource';

/** Documents and other files of any record. */
export class FilesService extends ScopedResource<StoredFile> {
  constructor(
    api: ApiClient,
    private readonly put: RawPut,
  ) {
    super(api, 'v1/attachments/files');
  }

  filesFor$(scope: AttachmentScope) {
    return this.lists.for$(scope);
  }

  /** Uploads by form or straight to storage by size, then reloads the scope. */
  async upload(file: File, scope: AttachmentScope, onProgress?: UploadProgress, options: RequestOptions = {}): Promise<StoredFile> {
    const stored = goesDirect('file', file.size)
      ? await directUpload<StoredFile>(this.api, this.put, 'file', file, scope, onProgress, options)
      : await this.sendForm(file, scope, withProgress(options, onProgress));
    void this.cache(scope);
    return stored;
  }

  async post(file: File, scope: AttachmentScope, options?: RequestOptions): Promise<StoredFile>;
  async post(body: unknown, options?: RequestOptions): Promise<StoredFile>;
  async post(file: unknown, scopeOrOptions?: unknown, options?: RequestOptions): Promise<StoredFile> {
    if (!(file instanceof Blob)) return super.post(file, scopeOrOptions as RequestOptions);
    return this.sendForm(file as File, scopeOrOptions as AttachmentScope, options);
  }

  private async sendForm(file: File, scope: AttachmentScope, options?: RequestOptions): Promise<StoredFile> {
    const form = new FormData();
    form.append('file', file, file.name);
    appendScope(form, scope, file.name);
    return (await this.api.post<StoredFile>(this.getUrl(), form, options)).data;
  }

  async bulkPost(files: File[], scope: AttachmentScope, options?: RequestOptions): Promise<StoredFile[]> {
    const form = new FormData();
    files.forEach((file) => form.append('files', file, file.name));
    appendScope(form, scope);
    const { data } = await this.api.post<StoredFile[]>(this.getUrl('bulk_create'), form, options);
    void this.cache(scope);
    return listResults<StoredFile>(data);
  }

  /** One after another, each reporting its own progress. */
  async bulkUpload(files: File[], scope: AttachmentScope, onProgress?: (index: number, sent: number, total: number) => void): Promise<StoredFile[]> {
    const stored: StoredFile[] = [];
    for (const [index, file] of files.entries()) {
      stored.push(await this.upload(file, scope, onProgress && ((sent, total) => onProgress(index, sent, total))));
    }
    return stored;
  }
}
