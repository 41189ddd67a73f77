import { DownloadOutlined } from '@ant-design/icons';
import { Button, Space } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { ReadingProgress } from '../../../shared/components/ReadingProgress';
import type { PagedReading } from '../../../shared/hooks/usePagedReading';

interface Props {
  selected: number[];
  actions: { archive(ids: number[]): unknown; remove(ids: number[]): unknown };
  onExport(): void;
  /** The export's read of every page, shown with its progress. */
  exporting?: PagedReading;
  children?: ReactNode;
}

/** Archive and delete of the selected rows, and the export of the whole filter. */
export function ListActions({ selected, actions, onExport, exporting, children }: Props) {
  const { t } = useTranslation();
  const none = selected.length === 0;
  return (
    <Space wrap>
      {children}
      <Button disabled={none} onClick={() => void actions.archive(selected)}>
        {t('catalog.actions.archive')}
      </Button>
      <Button danger disabled={none} onClick={() => void actions.remove(selected)}>
        {t('catalog.actions.delete')}
      </Button>
      <Button icon={<DownloadOutlined />} loading={exporting?.busy} onClick={onExport} data-testid="catalog-export">
        {t('catalog.export.button')}
      </Button>
      {exporting ? <ReadingProgress reading={exporting} /> : null}
    </Space>
  );
}

/** The list pager; the page and a changed size live in the address. */
export const pagerChange = (setFilters: (changes: Record<string, number | null>) => void) => (next: number, size: number) =>
  setFilters({ page: next > 1 ? next : null, pageSize: size !== 10 ? size : null });
