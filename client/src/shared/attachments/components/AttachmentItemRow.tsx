import { DeleteOutlined, FileOutlined, LinkOutlined, RedoOutlined } from '@ant-design/icons';
import { Button, Image, List, Popconfirm, Progress, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import type { PanelItem } from '../types/attachmentTypes';

interface Props {
  item: PanelItem;
  onRemove(item: PanelItem): void;
  onRetry(item: PanelItem): void;
}

function Preview({ item }: { item: PanelItem }) {
  if (item.kind === 'image' && item.thumbUrl) return <Image src={item.thumbUrl} preview={item.url ? { src: item.url } : false} width={48} height={48} style={{ objectFit: 'cover' }} />;
  return item.kind === 'link' ? <LinkOutlined style={{ fontSize: 24 }} /> : <FileOutlined style={{ fontSize: 24 }} />;
}

/** One attachment: preview, name, upload state, and its actions. */
export function AttachmentItemRow({ item, onRemove, onRetry }: Props) {
  const { t } = useTranslation();
  const pending = item.id === undefined;
  const remove = <Button size="small" type="text" icon={<DeleteOutlined />} aria-label={t('attachments.remove')} onClick={pending ? () => onRemove(item) : undefined} />;
  return (
    <List.Item
      data-testid="attachment-item"
      data-status={item.status}
      actions={[
        item.status === 'error' ? <Button key="retry" size="small" type="text" icon={<RedoOutlined />} aria-label={t('attachments.retry')} onClick={() => onRetry(item)} /> : null,
        pending ? <span key="remove">{remove}</span> : (
          <Popconfirm key="remove" title={t('common.confirm.delete')} onConfirm={() => onRemove(item)}>
            {remove}
          </Popconfirm>
        ),
      ].filter(Boolean)}
    >
      <List.Item.Meta
        avatar={<Preview item={item} />}
        title={item.url && !pending ? <a href={item.url} target="_blank" rel="noopener noreferrer">{item.name}</a> : item.name}
        description={
          <Space direction="vertical" size={0} style={{ width: '100%' }}>
            {item.status === 'uploading' || item.status === 'processing' ? <Progress percent={item.progress} size="small" status="active" /> : null}
            {item.status === 'processing' ? <Typography.Text type="secondary">{t('attachments.processing')}</Typography.Text> : null}
            {item.status === 'idle' ? <Typography.Text type="secondary">{t('attachments.staged')}</Typography.Text> : null}
            {item.status === 'error' ? <Typography.Text type="danger">{item.error}</Typography.Text> : null}
          </Space>
        }
      />
    </List.Item>
  );
}
