import { Button, Input, List, Modal, Space } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { formatDate } from '../../../services/core/formats/formatDate';
import { useStaff } from '../hooks/useStaff';
import { CHECK_CONTENT_TYPE } from '../constants/stocktaking';

interface CheckComment {
  id: number;
  body: string;
  created_at?: string;
  created_by?: number | null;
}

const COMMENTS = '/v1/attachments/comments/';

/** The comments of one check, with a field to add one. */
export function CheckComments({ checkId, onClose }: { checkId: number; onClose(): void }) {
  const { t } = useTranslation();
  const { nameOf } = useStaff();
  const [comments, setComments] = useState<CheckComment[]>([]);
  const [text, setText] = useState('');
  const [sending, setSending] = useState(false);
  const scope = { content_type: CHECK_CONTENT_TYPE, object_id: checkId };
  const load = useCallback(() => {
    core()
      .api.get<PagedList<CheckComment> | CheckComment[]>(COMMENTS, { params: { ...scope, skip_loader: true } })
      .then(({ data }) => setComments(Array.isArray(data) ? data : (data?.results ?? [])), () => undefined);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [checkId]);
  useEffect(load, [load]);
  const send = async () => {
    const body = text.trim();
    if (!body || sending) return;
    setSending(true);
    try {
      await core().api.post(COMMENTS, { ...scope, body, links: [] });
      setText('');
      load();
    } catch {
      // Shown by the API client; the text stays.
    } finally {
      setSending(false);
    }
  };
  return (
    <Modal open footer={null} onCancel={onClose} title={t('inventorization.comments.title')} data-testid="check-comments">
      <List
        size="small"
        dataSource={comments}
        locale={{ emptyText: t('inventorization.comments.empty') }}
        renderItem={(comment) => (
          <List.Item>
            <List.Item.Meta title={[nameOf(comment.created_by), formatDate(comment.created_at)].filter(Boolean).join(' · ')} description={comment.body} />
          </List.Item>
        )}
      />
      <Space.Compact style={{ width: '100%', marginTop: 12 }}>
        <Input.TextArea autoSize value={text} onChange={(event) => setText(event.target.value)} placeholder={t('inventorization.comments.placeholder')} />
        <Button type="primary" loading={sending} disabled={!text.trim()} onClick={() => void send()}>
          {t('inventorization.comments.send')}
        </Button>
      </Space.Compact>
    </Modal>
  );
}
