import { Button, Card, DatePicker, Form, Input, InputNumber, Select, Space, Spin } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { dayFieldProps } from '../../../services/core/dates/dayField';
import { toast } from '../../../shared/services/toast';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import { InventoryGroupType, type InventoryGroup } from '../../types/InventoryGroup';
import { pictureUpload, productBody } from '../../utils/requestBody';
import { CategoryPicker } from './CategoryPicker';
import { CustomFieldInputs } from './CustomFieldInputs';
import { PictureField } from './PictureField';
import { TariffRowsField } from './TariffRowsField';
import '../../catalog.css';

const MAX_UNITS = 1000;
const decimal = (value: unknown) => (value === undefined || value === null || value === '' ? null : String(value).replace(/\s/g, '').replace(',', '.'));

interface Values {
  name: string;
  category: number | null;
  unique_id?: string;
  lifetime?: number | null;
  image?: string | File | null;
  comment?: string;
  extra?: Record<string, unknown>;
  tarif_form?: { name: string; price: string; time_period?: number | null }[];
  inventory_form?: { count: number; rental_point: number | null; buy_price?: string; buy_date?: string };
}

/** Create a product with its first units and tariffs, or change one. */
export default function GroupFormPage() {
  const { t } = useTranslation();
  const { id } = useParams();
  const editing = id !== undefined;
  const { settings, profile } = useAppContext();
  const lookups = useCatalogLookups();
  const navigate = useAppNavigate();
  const [form] = Form.useForm<Values>();
  const [stored, setStored] = useState<InventoryGroup | null>(null);
  const [saving, setSaving] = useState(false);
  const [touched, setTouched] = useState(false);
  const [invalid, setInvalid] = useState(false);
  const customFields = settings?.custom_fields?.inventory_group ?? [];

  useEffect(() => {
    if (!editing) return;
    catalog()
      .groups.get(Number(id))
      .then((group) => {
        setStored(group);
        form.setFieldsValue({ ...group, extra: group.extra ?? {} } as never);
      });
  }, [editing, id, form]);

  const submit = async (values: Values) => {
    if (saving) return;
    setSaving(true);
    try {
      const { tarif_form: tariffs, inventory_form: units, ...fields } = values;
      const { body, image } = productBody({ ...fields, type: stored?.type ?? InventoryGroupType.RENT });
      if (!editing) {
        body.tarif_form = (tariffs ?? []).map((row, index) => ({ order: index + 1, name: row.name.trim(), price: decimal(row.price), time_period: row.time_period ?? null }));
        body.inventory_form = { count: units?.count, rental_point: units?.rental_point ?? null, buy_price: decimal(units?.buy_price), buy_date: units?.buy_date || null };
        const point = (profile?.points ?? [])[0];
        if (point !== undefined) body.rental_point = point;
      }
      const group = editing ? await catalog().groups.patch(Number(id), body) : await catalog().groups.post(body);
      const upload = pictureUpload(image, !!stored?.image);
      if (upload !== undefined) await catalog().groups.uploadImage(group.id, upload);
      toast.success(t('catalog.saved'));
      navigate(editing ? `/groups/${group.id}` : `/groups/${group.id}/inventories`);
    } catch {
      // The API client has shown what the service said; the form keeps what was typed.
    } finally {
      setSaving(false);
    }
  };

  if (editing && !stored) return <Spin />;
  return (
    <Card className="catalog-form" title={editing ? t('catalog.group.edit_title') : t('catalog.group.new_title')} data-testid="group-form">
      <Form<Values>
        form={form}
        layout="vertical"
        initialValues={{ extra: {}, tarif_form: [{ name: '', price: '' }], inventory_form: { count: 1, rental_point: lookups.rentalPoints[0]?.id ?? null } }}
        onFinish={(values) => void submit(values)}
        onFieldsChange={() => {
          setTouched(true);
          setInvalid(form.getFieldsError().some((field) => field.errors.length > 0));
        }}
      >
        <Form.Item name="name" label={t('catalog.group.name')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input data-testid="group-name-input" />
        </Form.Item>
        <Form.Item name="category" label={t('catalog.columns.category')} rules={[{ required: true, message: t('common.required') }]}>
          <CategoryPicker />
        </Form.Item>
        <Form.Item name="unique_id" label={t('catalog.columns.article')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input data-testid="group-article-input" />
        </Form.Item>
        <Form.Item name="lifetime" label={t('catalog.group.lifetime')}>
          <InputNumber min={0} precision={0} style={{ width: '100%' }} />
        </Form.Item>
        <Form.Item name="image" label={t('catalog.picture.label')}>
          <PictureField />
        </Form.Item>
        <Form.Item name="comment" label={t('catalog.group.comment')}>
          <Input.TextArea rows={3} />
        </Form.Item>
        <CustomFieldInputs fields={customFields} />
        {!editing && (
          <>
            <Card type="inner" size="small" title={t('catalog.group.adding_units')} style={{ marginBottom: 16 }}>
              <Space wrap align="start">
                <Form.Item name={['inventory_form', 'count']} label={t('catalog.group.unit_count')} rules={[{ required: true, message: t('common.required') }, { type: 'number', min: 1, max: MAX_UNITS, message: t('catalog.group.unit_count_range', { max: MAX_UNITS }) }]}>
                  <InputNumber min={1} max={MAX_UNITS} precision={0} data-testid="group-unit-count" />
                </Form.Item>
                <Form.Item name={['inventory_form', 'rental_point']} label={t('catalog.columns.rental_point')} rules={[{ required: true, message: t('common.required') }]}>
                  <Select style={{ width: 200 }} options={lookups.rentalPoints.map((point) => ({ value: point.id, label: point.name }))} data-testid="group-rental-point" />
                </Form.Item>
                <Form.Item name={['inventory_form', 'buy_price']} label={t('catalog.group.buy_price')} rules={[{ pattern: /^\s*\d[\d\s]*([.,]\d{1,2})?\s*$/, message: t('catalog.tariff.bad_price') }]}>
                  <Input inputMode="decimal" />
                </Form.Item>
                <Form.Item name={['inventory_form', 'buy_date']} label={t('catalog.group.buy_date')} {...dayFieldProps}>
                  <DatePicker format="DD.MM.YYYY" />
                </Form.Item>
              </Space>
            </Card>
            <Card type="inner" size="small" title={t('catalog.tariff.title')} style={{ marginBottom: 16 }}>
              <TariffRowsField saleable={false} />
            </Card>
          </>
        )}
        <Space>
          <Button onClick={() => navigate(-1)}>{t('catalog.actions.cancel')}</Button>
          <Button type="primary" htmlType="submit" loading={saving} disabled={invalid || (!editing && !touched)} data-testid="group-save">
            {t('common.save')}
          </Button>
        </Space>
      </Form>
    </Card>
  );
}
