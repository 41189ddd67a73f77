import { BehaviorSubject } from 'rxjs';
import type { AttachmentScope, PanelItem, UploadProgress } from '../types/attachmentTypes';
import { isImage } from '../utils/imageRules';

export interface PendingUploadsDeps {
  uploadImage(file: File, scope: AttachmentScope, onProgress: UploadProgress): Promise<unknown>;
  uploadFile(file: File, scope: AttachmentScope, onProgress: UploadProgress): Promise<unknown>;
  /** The shown error text of a failed upload. */
  errorText: string;
  onError(text: string): void;
  preview?(file: File): string | undefined;
  releasePreview?(url: string): void;
}

type Target = Omit<AttachmentScope, 'object_id'> & { object_id?: number | string | null };

/**
 * Files chosen for a record: uploaded at once when the record exists, otherwise staged until
 * it is saved. Items are kept in the order they were added.
 */
export class PendingUploads {
  readonly items$ = new BehaviorSubject<PanelItem[]>([]);
  private counter = 0;

  constructor(
    private target: Target,
    private readonly deps: PendingUploadsDeps,
  ) {}

  get items(): PanelItem[] {
    return this.items$.value;
  }

  /** Which record uploads go to (a new record gets its id after the first save). */
  setTarget(target: Target): void {
    this.target = target;
  }

  private get objectId() {
    const id = this.target.object_id;
    return id === null || id === undefined || id === '' ? undefined : id;
  }

  private update(key: string, changes: Partial<PanelItem>): void {
    this.items$.next(this.items.map((item) => (item.key === key ? { ...item, ...changes } : item)));
  }

  private drop(key: string): void {
    const item = this.items.find((entry) => entry.key === key);
    if (item?.thumbUrl) this.deps.releasePreview?.(item.thumbUrl);
    this.items$.next(this.items.filter((entry) => entry.key !== key));
  }

  add(files: File[]): Promise<boolean[]> {
    const added = files.map((file): PanelItem => {
      const image = isImage(file);
      const number = ++this.counter;
      return {
        key: `pending-${image ? 'image' : 'file'}-${number}`,
        kind: image ? 'image' : 'file',
        name: file.name,
        status: 'idle',
        progress: 0,
        file,
        thumbUrl: image ? this.deps.preview?.(file) : undefined,
        extension: image ? undefined : (file.name.split('.').pop() ?? '').toLowerCase(),
      };
    });
    this.items$.next([...this.items, ...added]);
    if (this.objectId === undefined) return Promise.resolve(added.map(() => false));
    return Promise.all(added.map((item) => this.upload(item.key)));
  }

  /** Uploads one item; true when it was stored. */
  private async upload(key: string): Promise<boolean> {
    const item = this.items.find((entry) => entry.key === key);
    const objectId = this.objectId;
    if (!item?.file || objectId === undefined) return false;
    const scope = { ...this.target, object_id: objectId } as AttachmentScope;
    this.update(key, { status: 'uploading', progress: 0, error: undefined });
    const progress: UploadProgress = (sent, total) => {
      const done = total > 0 && sent >= total;
      this.update(key, { status: done ? 'processing' : 'uploading', progress: total > 0 ? Math.min(100, Math.round((sent / total) * 100)) : 0 });
    };
    try {
      await (item.kind === 'image' ? this.deps.uploadImage : this.deps.uploadFile)(item.file, scope, progress);
      this.drop(key);
      return true;
    } catch {
      this.update(key, { status: 'error', error: this.deps.errorText });
      this.deps.onError(`${item.name}: ${this.deps.errorText}`);
      return false;
    }
  }

  /** After the record's save: uploads every staged or failed item; how many were stored. */
  async flush(objectId?: number | string): Promise<number> {
    if (objectId !== undefined) this.target = { ...this.target, object_id: objectId };
    const waiting = this.items.filter((item) => item.status === 'idle' || item.status === 'error');
    const results = await Promise.all(waiting.map((item) => this.upload(item.key)));
    return results.filter(Boolean).length;
  }

  retry(key: string): Promise<boolean> {
    if (this.objectId === undefined) {
      this.update(key, { status: 'idle', error: undefined });
      return Promise.resolve(false);
    }
    return this.upload(key);
  }

  remove(key: string): void {
    this.drop(key);
  }

  /** Staged files, without sending them (a comment's files go after the comment is saved). */
  files(): File[] {
    return this.items.flatMap((item) => (item.file ? [item.file] : []));
  }

  clear(): void {
    this.items.forEach((item) => item.thumbUrl && this.deps.releasePreview?.(item.thumbUrl));
    this.items$.next([]);
  }
}
