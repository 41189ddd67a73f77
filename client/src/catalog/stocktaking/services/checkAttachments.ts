import type { ApiClient } from '../../../services/core/api/ApiClient';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import type { CheckImage } from './inventorizationTypes';

const FILES = '/v1/attachments/files/';

interface StoredFile {
  id: number;
  file: string;
  thumb?: string | null;
  object_id?: number;
}

const listOf = <T,>(data: T[] | PagedList<T> | null | undefined): T[] => (Array.isArray(data) ? data : (data?.results ?? []));

/** The photos and videos of checks and units, stored as files of the record. */
export class CheckAttachments {
  constructor(private readonly api: ApiClient) {}

  /** Uploads every file in one request; answers the ids of the stored files. */
  async upload(files: File[], contentType: 'inventorization' | 'inventory', objectId: number): Promise<number[]> {
    if (files.length === 0) return [];
    const form = new FormData();
    for (const file of files) form.append('files', file, file.name);
    form.append('content_type', contentType);
    form.append('object_id', String(objectId));
    const { data } = await this.api.post<StoredFile[] | PagedList<StoredFile>>(`${FILES}bulk_create/`, form);
    return listOf(data).map((file) => file.id);
  }

  /** The files of several checks in one request, by check id. */
  async forChecks(ids: number[]): Promise<Map<number, CheckImage[]>> {
    const byCheck = new Map<number, CheckImage[]>();
    if (ids.length === 0) return byCheck;
    const { data } = await this.api.get<StoredFile[] | PagedList<StoredFile>>(FILES, {
      params: { content_type: 'inventorization', object_id__in: ids.join(','), pageSize: 1000, skip_loader: true },
    });
    for (const file of listOf(data)) {
      if (file.object_id === undefined) continue;
      const list = byCheck.get(file.object_id) ?? [];
      list.push({ id: file.id, image: file.file, thumb: file.thumb || file.file });
      byCheck.set(file.object_id, list);
    }
    return byCheck;
  }
}
