import { PaperClipOutlined } from '@ant-design/icons';
import { Button, Card, List, Space } from 'antd';
import { forwardRef, useImperativeHandle, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { attachmentServices } from '..';
import { usePendingUploads } from '../hooks/usePendingUploads';
import { useStoredAttachments } from '../hooks/useStoredAttachments';
import type { AttachmentScope, PanelItem } from '../types/attachmentTypes';
import { panelItems } from '../utils/panelItems';
import { AttachmentItemRow } from './AttachmentItemRow';
import { LinkForm } from './LinkForm';

export interface AttachmentsPanelHandle {
  /** After the record's first save: uploads the staged files; how many were stored. */
  flush(objectId: number): Promise<number>;
}

interface Props {
  contentType: string;
  /** Absent while the record is being created. */
  objectId?: number | null;
  type?: string;
  withLinks?: boolean;
  title?: string;
}

/** Photos, files and links of one record. */
export const AttachmentsPanel = forwardRef<AttachmentsPanelHandle, Props>(function AttachmentsPanel(
  { contentType, objectId, type, withLinks = true, title },
  ref,
) {
  const { t } = useTranslation();
  const scope = useMemo<AttachmentScope>(() => ({ content_type: contentType, object_id: objectId ?? undefined, type }), [contentType, objectId, type]);
  const stored = useStoredAttachments(scope, withLinks);
  const { pending, items: pendingItems } = usePendingUploads(scope);
  const input = useRef<HTMLInputElement>(null);
  const [dragging, setDragging] = useState(false);
  useImperativeHandle(ref, () => ({ flush: (id) => pending.flush(id) }), [pending]);

  const items = panelItems(pendingItems, stored.images, stored.files, stored.links);
  const add = (files: FileList | null) => {
    if (files?.length) void pending.add([...files]);
  };
  const remove = (item: PanelItem) => {
    if (item.id === undefined) return pending.remove(item.key);
    const { images, files, links } = attachmentServices();
    const done = item.kind === 'image' ? images.delete(item.id, scope) : item.kind === 'file' ? files.delete(item.id, scope) : links.delete(item.id);
    void done.catch(() => undefined);
  };

  return (
    <Card
      size="small"
      title={title ?? t('attachments.title')}
      data-testid="attachments-panel"
      extra={
        <Button size="small" icon={<PaperClipOutlined />} onClick={() => input.current?.click()}>
          {t('attachments.add_files')}
        </Button>
      }
      onDragOver={(event) => {
        event.preventDefault();
        setDragging(true);
      }}
      onDragLeave={() => setDragging(false)}
      onDrop={(event) => {
        event.preventDefault();
        setDragging(false);
        add(event.dataTransfer.files);
      }}
      style={dragging ? { outline: '2px dashed #1677ff' } : undefined}
    >
      <input
        ref={input}
        type="file"
        multiple
        hidden
        data-testid="attachments-input"
        onChange={(event) => {
          add(event.target.files);
          event.target.value = '';
        }}
      />
      <Space direction="vertical" style={{ width: '100%' }}>
        {withLinks && objectId ? (
          <LinkForm onSave={(link) => attachmentServices().links.post({ ...link, content_type: contentType, object_id: objectId })} />
        ) : null}
        <List
          size="small"
          dataSource={items}
          rowKey="key"
          locale={{ emptyText: t('attachments.empty') }}
          renderItem={(item) => <AttachmentItemRow item={item} onRemove={remove} onRetry={(entry) => void pending.retry(entry.key)} />}
        />
      </Space>
    </Card>
  );
});
