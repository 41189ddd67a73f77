import { List, Typography } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { RecordListState } from '../services/RecordListStore';

interface Props<T> {
  state: RecordListState<T>;
  /** Says the list could not be read, with a link to read it again. */
  failedText: string;
  emptyText: string;
  testId: string;
  onReload(): void;
  renderItem(row: T): ReactNode;
}

/** A side panel's records, or why they could not be read. */
export function RecordList<T>({ state, failedText, emptyText, testId, onReload, renderItem }: Props<T>) {
  const { t } = useTranslation();
  if (state.failed) {
    return (
      <div data-testid={`${testId}-load-failed`}>
        <Typography.Text type="danger">{failedText}</Typography.Text> <Typography.Link onClick={onReload}>{t('common.label.refresh')}</Typography.Link>
      </div>
    );
  }
  return <List size="small" loading={!state.loaded} dataSource={state.rows} locale={{ emptyText }} renderItem={(row) => renderItem(row)} />;
}
