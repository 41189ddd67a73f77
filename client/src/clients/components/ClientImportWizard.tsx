import { InboxOutlined } from '@ant-design/icons';
import { Alert, Button, Card, Col, Modal, Progress, Radio, Row, Space, Table, Typography, Upload } from 'antd';
import { isAxiosError } from 'axios';
import { useMemo, useReducer, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { errorBody } from '../../services/core/api/utils/errorBody';
import { toast } from '../../shared/services/toast';
import { clientServices } from '../services/clientServices';
import { readWorkbookRows } from '../services/workbook';
import { IMPORT_FIELDS, buildImportRows, columnsOf, freeColumns, importErrors, readCsvRows, type ImportError, type ImportKind } from '../utils/importRows';
import { mappingDone, mappingReducer, startMapping } from '../utils/importSteps';

const PREVIEW_VALUES = 5;
const TEMPLATE = 'client-template.xlsx';

type Phase = { kind: 'idle' } | { kind: 'sending'; percent: number } | { kind: 'processing' } | { kind: 'failed'; errors: ImportError[] };

async function readSpreadsheet(file: File): Promise<{ columns: string[]; rows: Record<string, unknown>[] }> {
  if (file.name.toLowerCase().endsWith('.csv')) {
    const rows = readCsvRows(await file.text());
    return { columns: columnsOf(rows), rows };
  }
  return readWorkbookRows(await file.arrayBuffer());
}

/** Client import from the service's spreadsheet template: kind, file, column mapping, send. */
export function ClientImportWizard({ onClose }: { onClose(imported: boolean): void }) {
  const { t } = useTranslation();
  const [kind, setKind] = useState<ImportKind>('individual');
  const [sheet, setSheet] = useState<{ name: string; columns: string[]; rows: Record<string, unknown>[] } | null>(null);
  const [reading, setReading] = useState(false);
  const [unreadable, setUnreadable] = useState(false);
  const [phase, setPhase] = useState<Phase>({ kind: 'idle' });
  const fields = IMPORT_FIELDS[kind];
  const [mapping, dispatch] = useReducer(mappingReducer, fields, startMapping);
  const label = (field: string) => t(`clients.import.fields.${field}`);
  const field = fields[mapping.step];
  const free = useMemo(() => (sheet ? freeColumns(sheet.columns, mapping.mapping) : []), [sheet, mapping]);
  const [chosen, setChosen] = useState<string>();

  const chooseKind = (next: ImportKind) => {
    setKind(next);
    setPhase({ kind: 'idle' });
    dispatch({ type: 'reset', fields: IMPORT_FIELDS[next] });
  };

  const pick = async (file: File) => {
    setReading(true);
    setUnreadable(false);
    setPhase({ kind: 'idle' });
    try {
      const read = await readSpreadsheet(file);
      setSheet({ name: file.name, ...read });
      setUnreadable(!read.rows.length);
      dispatch({ type: 'reset' });
    } catch {
      setSheet(null);
      setUnreadable(true);
    } finally {
      setReading(false);
    }
  };

  const send = async () => {
    if (!sheet || phase.kind === 'sending' || phase.kind === 'processing') return;
    const rows = buildImportRows(kind, sheet.rows, mapping.mapping);
    setPhase({ kind: 'sending', percent: 0 });
    try {
      const answer = await clientServices().clients.importFile(kind, rows, (fraction) =>
        setPhase(fraction >= 1 ? { kind: 'processing' } : { kind: 'sending', percent: Math.round(fraction * 100) }),
      );
      const errors = importErrors(answer);
      if (errors.length) return fail(errors);
      toast.success(t('clients.import.done'));
      onClose(true);
    } catch (error) {
      const errors = isAxiosError(error) && error.response?.status === 400 ? importErrors(errorBody(error)) : [];
      if (errors.length) return fail(errors);
      setPhase({ kind: 'idle' });
      toast.error(t('clients.import.failed'));
    }
  };

  const fail = (errors: ImportError[]) => {
    setPhase({ kind: 'failed', errors });
    toast.error(t('clients.import.errors_count', { count: errors.length }));
  };

  const busy = phase.kind === 'sending' || phase.kind === 'processing';
  const failedFields = phase.kind === 'failed' ? [...new Set(phase.errors.map((error) => error.column))] : [];

  return (
    <Modal
      open
      width={960}
      title={t('clients.import.title')}
      onCancel={() => onClose(false)}
      maskClosable={!busy}
      footer={
        <Space>
          {/* Closing while the service works leaves the import running there. */}
          <Button onClick={() => onClose(false)}>
            {t('clients.actions.cancel')}
          </Button>
          <Button type="primary" disabled={!sheet || !mappingDone(mapping) || busy} loading={busy} onClick={() => void send()} data-testid="import-send">
            {t('clients.import.send')}
          </Button>
        </Space>
      }
    >
      <Space direction="vertical" style={{ width: '100%' }} size="middle" data-testid="client-import">
        <Radio.Group
          value={kind}
          disabled={busy}
          onChange={(event) => chooseKind(event.target.value)}
          optionType="button"
          options={[
            { value: 'individual', label: t('clients.type.individual') },
            { value: 'legal', label: t('clients.type.legal') },
          ]}
        />
        <Alert type="info" showIcon message={t('clients.import.template', { file: TEMPLATE })} />
        <Upload.Dragger accept=".xlsx,.csv" maxCount={1} showUploadList={false} disabled={busy} beforeUpload={(file) => (void pick(file), false)}>
          <p className="ant-upload-drag-icon">
            <InboxOutlined />
          </p>
          <p>{sheet ? t('clients.import.file_rows', { name: sheet.name, count: sheet.rows.length }) : t('clients.import.pick_file')}</p>
        </Upload.Dragger>
        {reading && <Progress percent={100} status="active" showInfo={false} />}
        {unreadable && <Alert type="warning" showIcon message={t('clients.import.unreadable')} />}

        {sheet && sheet.rows.length > 0 && (
          <>
            <Row gutter={[8, 8]}>
              {sheet.columns.map((column) => {
                const values = sheet.rows.map((row) => row[column]).filter((value) => value !== undefined && value !== '');
                const failed = failedFields.some((name) => mapping.mapping[name] === column);
                return (
                  <Col key={column} xs={12} md={6}>
                    <Card
                      size="small"
                      title={column}
                      style={failed ? { borderColor: '#ff4d4f' } : undefined}
                      className={chosen === column ? 'import-column-chosen' : undefined}
                      hoverable={free.includes(column) && !mappingDone(mapping)}
                      onClick={() => free.includes(column) && setChosen(column)}
                      extra={chosen === column ? '✓' : undefined}
                    >
                      {values.slice(0, PREVIEW_VALUES).map((value, i) => (
                        <div key={i}>
                          <Typography.Text ellipsis>{String(value)}</Typography.Text>
                        </div>
                      ))}
                      {values.length > PREVIEW_VALUES && <Typography.Text type="secondary">{t('clients.import.more', { count: values.length - PREVIEW_VALUES })}</Typography.Text>}
                    </Card>
                  </Col>
                );
              })}
            </Row>
            {mappingDone(mapping) ? (
              <Alert type="success" showIcon message={t('clients.import.all_selected')} />
            ) : (
              <Space direction="vertical">
                <Typography.Text strong>{t('clients.import.step', { current: mapping.step + 1, total: fields.length })}</Typography.Text>
                <Typography.Text>{t('clients.import.pick_column', { label: label(field) })}</Typography.Text>
              </Space>
            )}
            <Space wrap>
              <Button disabled={mapping.step === 0 || busy} onClick={() => dispatch({ type: 'back' })}>
                {t('clients.import.back')}
              </Button>
              <Button disabled={mappingDone(mapping) || busy} onClick={() => dispatch({ type: 'skip' })}>
                {t('clients.import.skip')}
              </Button>
              <Button
                type="primary"
                disabled={!chosen || !free.includes(chosen) || mappingDone(mapping) || busy}
                onClick={() => {
                  if (chosen) dispatch({ type: 'add', column: chosen });
                  setChosen(undefined);
                }}
              >
                {t('clients.import.add')}
              </Button>
              <Button disabled={busy} onClick={() => dispatch({ type: 'reset' })}>
                {t('clients.import.reset')}
              </Button>
            </Space>
            <Typography.Text type="secondary">
              {fields.map((name) => `${label(name)}: ${mapping.mapping[name] === undefined ? '…' : mapping.mapping[name] ?? '—'}`).join(' · ')}
            </Typography.Text>
          </>
        )}

        {phase.kind === 'sending' && <Progress percent={phase.percent} status="active" data-testid="import-progress" />}
        {phase.kind === 'processing' && (
          <Space direction="vertical" style={{ width: '100%' }}>
            <Progress percent={100} status="active" showInfo={false} />
            <Typography.Text>{t('clients.import.processing', { count: sheet?.rows.length ?? 0 })}</Typography.Text>
          </Space>
        )}
        {phase.kind === 'failed' && (
          <Space direction="vertical" style={{ width: '100%' }} data-testid="import-errors">
            <Alert
              type="error"
              showIcon
              message={`${t('clients.import.mismatch')} ${failedFields.map((name) => (IMPORT_FIELDS[kind].includes(name) ? label(name) : name)).join(', ')}`}
              description={t('clients.import.fix_file')}
            />
            <Table<ImportError>
              size="small"
              rowKey={(error) => `${error.row}-${error.column}-${error.info}`}
              dataSource={phase.errors}
              pagination={{ pageSize: 10, hideOnSinglePage: true }}
              columns={[
                { key: 'row', title: t('clients.import.row'), dataIndex: 'row', width: 80 },
                { key: 'column', title: t('clients.import.column'), render: (_, error) => (IMPORT_FIELDS[kind].includes(error.column) ? label(error.column) : error.column) },
                {
                  key: 'info',
                  title: t('clients.import.message'),
                  render: (_, error) => (
                    <Typography.Text type="danger">
                      {t('clients.import.error_prefix')} {error.info}
                    </Typography.Text>
                  ),
                },
              ]}
            />
          </Space>
        )}
      </Space>
    </Modal>
  );
}
