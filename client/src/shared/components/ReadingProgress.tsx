import { Button, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import type { PagedReading } from '../hooks/usePagedReading';

/** "Loaded 2000 of 5400" and a cancel button while a long read runs; nothing otherwise. */
export function ReadingProgress({ reading }: { reading: PagedReading }) {
  const { t } = useTranslation();
  if (!reading.busy) return null;
  const { progress } = reading;
  return (
    <Space size="small">
      {progress && progress.total > 0 ? (
        <span data-testid="export-progress">{t('common.export_progress', { loaded: progress.loaded, total: progress.total })}</span>
      ) : null}
      <Button size="small" onClick={reading.cancel} data-testid="export-cancel">
        {t('common.cancel')}
      </Button>
    </Space>
  );
}
