import { DeleteOutlined, PlusOutlined } from '@ant-design/icons';
import { Button, Checkbox, Input, Popconfirm, Space } from 'antd';
import { arrayMove } from '@dnd-kit/sortable';
import { useTranslation } from 'react-i18next';
import { PeriodPicker } from '../../components/forms/PeriodPicker';
import { SortableRow, SortableRows } from '../../components/tariffs/SortableRows';
import { emptyRow, rowComplete, type TariffRow } from '../utils/tariffRows';

/**
 * The tariff rows of the service form: drag to reorder, the first row stays, the period is
 * hidden on one-time rows. A saved row is deleted through `onDeleteSaved` after a question.
 */
export function ServiceTariffRows({ rows, showInvalid, onChange, onDeleteSaved }: {
  rows: TariffRow[];
  showInvalid: boolean;
  onChange(rows: TariffRow[]): void;
  onDeleteSaved(row: TariffRow): void;
}) {
  const { t } = useTranslation();
  const update = (key: string, changes: Partial<TariffRow>) => onChange(rows.map((row) => (row.key === key ? { ...row, ...changes } : row)));
  const drop = (key: string) => onChange(rows.filter((row) => row.key !== key));
  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="service-tariff-rows">
      <SortableRows ids={rows.map((row) => row.key)} onMove={(from, to) => onChange(arrayMove(rows, from, to))}>
        {rows.map((row, index) => {
          const bad = showInvalid && !rowComplete(row);
          return (
            <SortableRow key={row.key} id={row.key}>
              <Space wrap align="start" data-testid="service-tariff-row">
                <Input
                  style={{ width: 180 }}
                  placeholder={t('catalog.service.tariff_name')}
                  status={bad && !row.name.trim() ? 'error' : undefined}
                  value={row.name}
                  onChange={(event) => update(row.key, { name: event.target.value })}
                  data-testid="service-tariff-name"
                />
                <Input
                  style={{ width: 120 }}
                  inputMode="decimal"
                  placeholder={t('catalog.service.price')}
                  status={bad && !(Number(row.price) >= 0 && row.price.trim() !== '') ? 'error' : undefined}
                  value={row.price}
                  onChange={(event) => update(row.key, { price: event.target.value.replace(',', '.').replace(/\s/g, '') })}
                  data-testid="service-tariff-price"
                />
                {row.one_time_payment ? null : (
                  <div style={{ minWidth: 200 }} className={bad && row.duriation == null ? 'ant-select-status-error' : undefined}>
                    <PeriodPicker value={row.duriation} onChange={(duriation) => update(row.key, { duriation })} />
                  </div>
                )}
                <Checkbox checked={row.one_time_payment} onChange={(event) => update(row.key, { one_time_payment: event.target.checked })} data-testid="service-tariff-one-time">
                  {t(row.one_time_payment ? 'catalog.service.one_time_hint' : 'catalog.service.period_hint')}
                </Checkbox>
                {index === 0 ? null : row.id == null ? (
                  <Button type="text" danger icon={<DeleteOutlined />} onClick={() => drop(row.key)} data-testid="service-tariff-remove" />
                ) : (
                  <Popconfirm title={t('catalog.service.delete_tariff')} onConfirm={() => onDeleteSaved(row)}>
                    <Button type="text" danger icon={<DeleteOutlined />} data-testid="service-tariff-remove" />
                  </Popconfirm>
                )}
              </Space>
            </SortableRow>
          );
        })}
      </SortableRows>
      <Button icon={<PlusOutlined />} onClick={() => onChange([...rows, emptyRow()])} data-testid="service-tariff-add">
        {t('catalog.service.add_tariff')}
      </Button>
    </Space>
  );
}
