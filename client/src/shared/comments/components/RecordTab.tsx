import type { ReactNode } from 'react';
import { AttachmentsPanel } from '../../attachments/components/AttachmentsPanel';
import { CommentList } from './CommentList';

interface Props {
  /** The record screen's active tab. */
  active: string | undefined;
  contentType: string;
  objectId: number;
  /** The tab that shows the attachments ("attachments", or "images" on some screens). */
  attachmentsTab?: string;
  /** What the other tabs show. */
  children: ReactNode;
}

/** The comments and attachments tabs of a record screen; any other tab shows its own content. */
export function RecordTab({ active, contentType, objectId, attachmentsTab = 'attachments', children }: Props) {
  if (active === 'comments') return <CommentList contentType={contentType} objectId={objectId} />;
  if (active === attachmentsTab) return <AttachmentsPanel contentType={contentType} objectId={objectId} />;
  return <>{children}</>;
}
