import { DeleteOutlined, PlusOutlined } from '@ant-design/icons';
import { Button, Form, Input, Tag } from 'antd';
import { useTranslation } from 'react-i18next';
import { SortableRow, SortableRows } from '../tariffs/SortableRows';
import { PeriodPicker } from './PeriodPicker';

/** Tariff rows of a new product: the first is the standard one and stays; rows reorder by dragging. */
export function TariffRowsField({ saleable }: { saleable: boolean }) {
  const { t } = useTranslation();
  return (
    <Form.List name="tarif_form">
      {(fields, { add, remove, move }) => (
        <div data-testid="tariff-rows">
          <SortableRows ids={fields.map((field) => field.key)} onMove={move}>
            {fields.map((field, index) => (
              <SortableRow key={field.key} id={field.key} handle={fields.length > 1}>
                <div style={{ display: 'flex', gap: 8, alignItems: 'flex-start', flexWrap: 'wrap' }}>
                  <Form.Item name={[field.name, 'name']} rules={[{ required: true, whitespace: true, message: t('common.required') }]} style={{ flex: 2, minWidth: 160 }}>
                    <Input placeholder={saleable ? t('catalog.tariff.sale_price') : t('catalog.tariff.name')} data-testid="tariff-name" />
                  </Form.Item>
                  <Form.Item name={[field.name, 'price']} rules={[{ required: true, message: t('common.required') }, { pattern: /^\d+([.,]\d{1,2})?$/, message: t('catalog.tariff.bad_price') }]} style={{ flex: 1, minWidth: 100 }}>
                    <Input placeholder={t('catalog.tariff.price')} inputMode="decimal" data-testid="tariff-price" />
                  </Form.Item>
                  {!saleable && (
                    <Form.Item name={[field.name, 'time_period']} rules={[{ required: true, message: t('common.required') }]} style={{ flex: 2, minWidth: 180 }}>
                      <PeriodPicker />
                    </Form.Item>
                  )}
                  {index === 0 ? <Tag style={{ marginTop: 5 }}>{t('catalog.tariff.standard')}</Tag> : <Button icon={<DeleteOutlined />} onClick={() => remove(field.name)} aria-label={t('catalog.actions.delete')} />}
                </div>
              </SortableRow>
            ))}
          </SortableRows>
          <Button icon={<PlusOutlined />} onClick={() => add({ name: '', price: '' })} data-testid="tariff-add-row">
            {t('catalog.tariff.add_row')}
          </Button>
        </div>
      )}
    </Form.List>
  );
}
