import { DownloadOutlined } from '@ant-design/icons';
import { Button, Dropdown, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import { isAxiosError } from 'axios';
import type { ReadEveryPageOptions } from '../../services/core/api/readEveryPage';
import { ReadingProgress } from '../../shared/components/ReadingProgress';
import { usePagedReading } from '../../shared/hooks/usePagedReading';
import { toast } from '../../shared/services/toast';
import { buildWorkbook, saveFile } from '../services/workbook';
import { buildDelimited, defaultExportName, type ExportFormat } from '../utils/tableExport';

interface Props {
  /** Loads every row to export, reporting progress and stopping when the signal is aborted. */
  getData(options: ReadEveryPageOptions): Promise<Record<string, unknown>[]>;
  /** Column key → title, in order. */
  columns: [key: string, title: string][];
  name?: string;
}

const TYPES: Record<ExportFormat, string> = {
  xlsx: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
  csv: 'text/csv',
  tsv: 'text/tab-separated-values',
};

/** Downloads what a list shows as Excel, CSV or TSV; ignores presses while it works. */
export function ClientExportButton({ getData, columns, name }: Props) {
  const { t, i18n } = useTranslation();
  const reading = usePagedReading();

  const run = async (format: ExportFormat) => {
    try {
      const rows = await reading.run(getData);
      if (rows === null) return;
      if (!rows.length) {
        toast.info(t('clients.export.empty'));
        return;
      }
      let blob: Blob;
      if (format === 'xlsx') blob = await buildWorkbook(rows, columns);
      else {
        const text = buildDelimited(rows, columns, {
          delimiter: format === 'csv' ? ',' : '\t',
          decimal: i18n.language.startsWith('ru') ? ',' : '.',
        });
        blob = new Blob([`\uFEFF${text}`], { type: TYPES[format] });
      }
      saveFile(blob, `${name ?? defaultExportName()}.${format}`);
    } catch (error) {
      // Failed API calls have shown their own message already.
      if (!isAxiosError(error)) toast.error(t('clients.export.failed'));
    }
  };

  return (
    <Space size="small">
      <Dropdown
        trigger={['click']}
        disabled={reading.busy}
        menu={{
          items: (['xlsx', 'csv', 'tsv'] as ExportFormat[]).map((format) => ({
            key: format,
            label: `${t('clients.export.download')} ${format === 'xlsx' ? 'excel' : format}`,
          })),
          onClick: ({ key }) => void run(key as ExportFormat),
        }}
      >
        <Button icon={<DownloadOutlined />} loading={reading.busy} data-testid="clients-export">
          {t('clients.export.button')}
        </Button>
      </Dropdown>
      <ReadingProgress reading={reading} />
    </Space>
  );
}
