import { Button, List, Typography, Upload } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';

const FILES = '/v1/attachments/files/';

interface StoredFile {
  id: number;
  name?: string | null;
  file?: string | null;
}

/** Uploads files to a record, one after another, as form uploads of the files resource. */
export async function uploadFiles(contentType: string, objectId: number, files: readonly File[]): Promise<void> {
  for (const file of files) {
    const form = new FormData();
    form.append('file', file);
    form.append('name', file.name);
    form.append('content_type', contentType);
    form.append('object_id', String(objectId));
    await core().api.post(FILES, form);
  }
}

export interface RecordFilesProps {
  contentType: string;
  /** The saved record, or null while it is new: files then wait in `staged`. */
  objectId: number | null;
  staged: File[];
  onStage(files: File[]): void;
}

/** A record's files by name, with adding; a new record keeps its files until it is created. */
export function DepositFiles({ contentType, objectId, staged, onStage }: RecordFilesProps) {
  const { t } = useTranslation();
  const [stored, setStored] = useState<StoredFile[]>([]);
  const [busy, setBusy] = useState(false);
  const load = useCallback(async () => {
    if (objectId === null) return;
    const list = await fetchAllPages<StoredFile>(core().api, FILES, { content_type: contentType, object_id: objectId }).catch(() => null);
    if (list) setStored(list.results);
  }, [contentType, objectId]);
  useEffect(() => void load(), [load]);

  const add = (file: File) => {
    if (objectId === null) onStage([...staged, file]);
    else {
      setBusy(true);
      void uploadFiles(contentType, objectId, [file]).then(load, () => undefined).finally(() => setBusy(false));
    }
    return false;
  };
  const entries = [
    ...stored.map((entry) => ({ key: `file-${entry.id}`, name: entry.name || entry.file || '', url: entry.file ?? undefined })),
    ...staged.map((file, index) => ({ key: `staged-${index}`, name: file.name, url: undefined })),
  ];
  return (
    <div data-testid="deposit-attachments">
      <Upload multiple showUploadList={false} beforeUpload={add}>
        <Button size="small" loading={busy} data-testid="deposit-attach">{t('orders.deposit.attach')}</Button>
      </Upload>
      {entries.length ? (
        <List
          size="small"
          dataSource={entries}
          renderItem={(entry) => (
            <List.Item key={entry.key}>
              {entry.url ? <Typography.Link href={entry.url} target="_blank">{entry.name}</Typography.Link> : <Typography.Text>{entry.name}</Typography.Text>}
            </List.Item>
          )}
        />
      ) : null}
    </div>
  );
}
