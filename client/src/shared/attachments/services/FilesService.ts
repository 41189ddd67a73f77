import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ResourceService } from '../../../services/core/api/ResourceService';
import type { RequestOptions } from '../../../services/core/api/types/apiTypes';
import type { AttachmentScope, StoredFile, UploadProgress } from '../types/attachmentTypes';
import { appendScope, scopeQuery } from '../utils/scopeKey';
import { type RawPut, directUpload, goesDirect, withProgress } from './directUpload';
import { ScopedLists, listResults } from './ScopedLists';

/** Documents and other files of any record. */
export class FilesService extends ResourceService<StoredFile> {
  private readonly lists = new ScopedLists<StoredFile>(async (scope, signal) =>
    listResults<StoredFile>((await this.api.get(this.getUrl(), { params: scopeQuery(scope), signal })).data),
  );

  constructor(
    api: ApiClient,
    private readonly put: RawPut,
  ) {
    super(api, 'v1/attachments/files');
  }

  async cache(scope: AttachmentScope): Promise<void> {
    await this.lists.cache(scope);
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

  override async delete(id: number | string, scopeOrOptions?: AttachmentScope | RequestOptions): Promise<unknown> {
    const scope = scopeOrOptions && 'content_type' in scopeOrOptions ? scopeOrOptions : undefined;
    const answer = await super.delete(id, scope ? undefined : (scopeOrOptions as RequestOptions | undefined));
    if (scope) void this.cache(scope);
    return answer;
  }
}
