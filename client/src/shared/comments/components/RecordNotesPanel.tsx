import { Card, Tabs } from 'antd';
import { useTranslation } from 'react-i18next';
import { AttachmentsPanel } from '../../attachments/components/AttachmentsPanel';
import { CommentList } from './CommentList';

/** Comments and attachments of a record side by side in one card (the order's side column). */
export function RecordNotesPanel({ contentType, objectId }: { contentType: string; objectId: number }) {
  const { t } = useTranslation();
  return (
    <Card size="small" data-testid="record-notes-panel" styles={{ body: { paddingTop: 0 } }}>
      <Tabs
        size="small"
        items={[
          { key: 'comments', label: t('comments_tab.title'), children: <CommentList contentType={contentType} objectId={objectId} /> },
          { key: 'attachments', label: t('attachments.title'), children: <AttachmentsPanel contentType={contentType} objectId={objectId} withLinks /> },
        ]}
      />
    </Card>
  );
}
