import { DeleteOutlined, EditOutlined } from '@ant-design/icons';
import { Button, Card, Image, Input, List, Popconfirm, Space, Typography } from 'antd';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { EMPTY_PAGED_LIST } from '../../../services/core/api/types/apiTypes';
import { formatDate } from '../../../services/core/formats';
import { attachmentServices } from '../../attachments';
import type { AttachmentScope, Comment, CommentAuthor } from '../../attachments/types/attachmentTypes';
import { displayName } from '../../attachments/utils/displayName';
import { sameScope } from '../../attachments/utils/scopeKey';
import { useObservable } from '../../hooks/useObservable';
import { filterComments } from '../utils/filterComments';
import { userName } from '../utils/recordKinds';
import { CommentBody } from './CommentBody';
import { CommentComposer } from './CommentComposer';

interface Props {
  contentType: string;
  objectId: number;
}

const authorName = (author: Comment['author'], names: (id: number) => string) =>
  typeof author === 'number' ? names(author) : author ? userName(author as CommentAuthor) : '';

/** The comment thread of one record, with its composer. */
export function CommentList({ contentType, objectId }: Props) {
  const { t } = useTranslation();
  const { comments } = attachmentServices();
  const scope = useMemo<AttachmentScope>(() => ({ content_type: contentType, object_id: objectId }), [contentType, objectId]);
  const list = useObservable(useMemo(() => comments.commentsFor$(scope), [comments, scope]), [] as Comment[]);
  const users = useObservable(core().users.users$, EMPTY_PAGED_LIST).results;
  const [search, setSearch] = useState('');
  const [editing, setEditing] = useState<Comment | null>(null);

  useEffect(() => {
    const before = comments.scope;
    void comments.cache(scope);
    // Leaving: the scope that was current before is loaded again, when it was another one.
    return () => {
      if (before && !sameScope(before, scope)) void comments.cache(before);
    };
  }, [comments, scope]);

  const names = (id: number) => {
    const user = users.find((entry) => entry.id === id);
    return user ? userName(user) : `#${id}`;
  };

  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="comment-list">
      <CommentComposer contentType={contentType} objectId={objectId} editing={editing} onSaved={() => setEditing(null)} />
      <Input.Search allowClear placeholder={t('comments_tab.search')} value={search} onChange={(event) => setSearch(event.target.value)} />
      <List
        dataSource={filterComments(list, search)}
        rowKey="id"
        locale={{ emptyText: t('comments_tab.empty') }}
        renderItem={(comment) => (
          <Card size="small" style={{ marginBottom: 8 }} data-testid="comment-item">
            <Space style={{ width: '100%', justifyContent: 'space-between' }}>
              <Typography.Text strong>{authorName(comment.author ?? comment.created_by, names)}</Typography.Text>
              <Space size={4}>
                <Typography.Text type="secondary">{comment.created_at ? formatDate(comment.created_at) : ''}</Typography.Text>
                <Button size="small" type="text" icon={<EditOutlined />} aria-label={t('comments_tab.edit')} onClick={() => setEditing(comment)} />
                <Popconfirm title={t('common.confirm.delete')} onConfirm={() => comments.delete(comment.id).catch(() => undefined)}>
                  <Button size="small" type="text" icon={<DeleteOutlined />} aria-label={t('comments_tab.delete')} />
                </Popconfirm>
              </Space>
            </Space>
            <CommentBody body={comment.body} links={comment.links} users={users} />
            {comment.images?.length ? (
              <Image.PreviewGroup>
                <Space wrap size={4}>
                  {comment.images.map((image) => (
                    <Image key={image.id} src={image.thumb || image.image} preview={{ src: image.image }} width={64} height={64} style={{ objectFit: 'cover' }} />
                  ))}
                </Space>
              </Image.PreviewGroup>
            ) : null}
            {comment.files?.map((file) => (
              <div key={file.id}>
                <a href={file.file} target="_blank" rel="noopener noreferrer">
                  {displayName(file.name, file.file)}
                </a>
              </div>
            ))}
          </Card>
        )}
      />
    </Space>
  );
}
