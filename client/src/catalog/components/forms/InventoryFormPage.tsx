import { Button, Card, Collapse, DatePicker, Form, Input, InputNumber, Select, Space, Spin } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams, useSearchParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { dayFieldProps } from '../../../services/core/dates/dayField';
import { toast } from '../../../shared/services/toast';
import { makeNames, modelsOf } from '../../constants/vehicleMakes';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import { VEHICLE_TYPES, type Inventory, type VehicleType } from '../../types/Inventory';
import { followStockPrice, pictureUpload, recordBody } from '../../utils/requestBody';
import { fieldsClearedFor, followVehicleName, vehicleName } from '../../utils/vehicleRules';
import { CategoryPicker } from './CategoryPicker';
import { CustomFieldInputs } from './CustomFieldInputs';
import { PictureField } from './PictureField';
import '../../catalog.css';

const decimal = (value: unknown) => (value === undefined || value === null || value === '' ? null : String(value).replace(/\s/g, '').replace(',', '.'));
const upper = (event: { target: { value: string } }) => event.target.value.toUpperCase();

/** Create or change a unit; vehicle tenants get the vehicle fields. */
export default function InventoryFormPage() {
  const { t } = useTranslation();
  const { inventoryId, id: groupId } = useParams();
  const [query] = useSearchParams();
  const editing = inventoryId !== undefined;
  const { settings, isMobile } = useAppContext();
  const vehicles = settings?.feature_inventory_car === true;
  const lookups = useCatalogLookups();
  const navigate = useAppNavigate();
  const [form] = Form.useForm();
  const [stored, setStored] = useState<Inventory | null>(null);
  const [saving, setSaving] = useState(false);
  const previousBuy = useRef<unknown>(undefined);
  const previousAuto = useRef('');
  const type: VehicleType = Form.useWatch(['car', 'type'], form) ?? 'CAR';
  const brand = Form.useWatch(['car', 'brand'], form);
  const required = !isMobile;

  useEffect(() => {
    if (!editing) {
      const initialType = VEHICLE_TYPES.includes(query.get('type') as VehicleType) ? (query.get('type') as VehicleType) : 'CAR';
      form.setFieldsValue({ extra: {}, group: groupId ? Number(groupId) : null, rental_point: lookups.rentalPoints[0]?.id, car: { type: initialType } });
      return;
    }
    catalog()
      .inventories.get(Number(inventoryId))
      .then((unit) => {
        setStored(unit);
        // Stored make and model come back onto the pickers whatever their case.
        const make = makeNames().find((name) => name.toLowerCase() === (unit.car?.brand ?? '').toLowerCase()) ?? unit.car?.brand;
        const model = modelsOf(make).find((name) => name.toLowerCase() === (unit.car?.model ?? '').toLowerCase()) ?? unit.car?.model;
        form.setFieldsValue({ ...unit, extra: unit.extra ?? {}, car: unit.car ? { ...unit.car, brand: make, model } : { type: 'CAR' } });
        previousBuy.current = unit.buy_price;
        previousAuto.current = vehicleName(unit.car?.brand, unit.car?.model);
      });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [editing, inventoryId]);

  const onValuesChange = (changed: Record<string, any>) => {
    if ('buy_price' in changed) {
      form.setFieldValue('stock_price', followStockPrice(previousBuy.current, changed.buy_price, form.getFieldValue('stock_price')));
      previousBuy.current = changed.buy_price;
    }
    if (changed.car?.type) for (const path of fieldsClearedFor(changed.car.type)) form.setFieldValue(path.split('.'), undefined);
    if (changed.car && ('brand' in changed.car || 'model' in changed.car)) {
      if ('brand' in changed.car) form.setFieldValue(['car', 'model'], undefined);
      const next = vehicleName(form.getFieldValue(['car', 'brand']), form.getFieldValue(['car', 'model']));
      form.setFieldValue('name', followVehicleName(form.getFieldValue('name'), previousAuto.current, next));
      previousAuto.current = next;
    }
  };

  const submit = async (values: Record<string, any>) => {
    if (saving) return;
    setSaving(true);
    try {
      const { body, image } = recordBody({ ...values, buy_price: decimal(values.buy_price), stock_price: decimal(values.stock_price) });
      if (vehicles) {
        const car = { ...(stored?.car ?? {}), ...(values.car ?? {}), type: values.car?.type ?? 'CAR' };
        const storedName = vehicleName(stored?.car?.brand, stored?.car?.model);
        if (!body.name || body.name === storedName) body.name = vehicleName(car.brand, car.model) || body.name;
        body.car = car;
      } else delete body.car;
      const unit = editing ? await catalog().inventories.patch(Number(inventoryId), body) : await catalog().inventories.post(body);
      const upload = pictureUpload(image, !!stored?.image);
      if (upload !== undefined) await catalog().inventories.uploadImage(unit.id, upload);
      toast.success(t('catalog.saved'));
      if (editing) navigate(-1);
      else navigate(`/inventories/${unit.id}`);
    } catch {
      // Shown by the API client; the form keeps what was typed.
    } finally {
      setSaving(false);
    }
  };

  if (editing && !stored) return <Spin />;
  const general = (
    <>
      <Form.Item name="unique_id" label={t('catalog.columns.article')} rules={[{ required: required && !vehicles, whitespace: true, message: t('common.required') }]}>
        <Input data-testid="inventory-article-input" />
      </Form.Item>
      <Form.Item name="comment" label={t('catalog.group.comment')}>
        <Input.TextArea rows={2} />
      </Form.Item>
      <Form.Item name="rental_point" label={t('catalog.columns.rental_point')} rules={[{ required: required && !vehicles, message: t('common.required') }]}>
        <Select allowClear options={lookups.rentalPoints.map((point) => ({ value: point.id, label: point.name }))} />
      </Form.Item>
      <Form.Item name="category" label={t('catalog.columns.category')} rules={[{ required: required && !vehicles, message: t('common.required') }]}>
        <CategoryPicker />
      </Form.Item>
      <Space wrap align="start">
        <Form.Item name="buy_price" label={t('catalog.group.buy_price')} rules={[{ pattern: /^\s*\d[\d\s]*([.,]\d{1,2})?\s*$/, message: t('catalog.tariff.bad_price') }]}>
          <Input inputMode="decimal" />
        </Form.Item>
        <Form.Item name="buy_date" label={t('catalog.group.buy_date')} {...dayFieldProps}>
          <DatePicker format="DD.MM.YYYY" data-testid="inventory-buy-date" />
        </Form.Item>
        <Form.Item name="lifetime" label={t('catalog.group.lifetime')}>
          <InputNumber min={0} precision={0} />
        </Form.Item>
        <Form.Item name="stock_price" label={t('catalog.inventory.stock_price')} rules={[{ pattern: /^\s*\d[\d\s]*([.,]\d{1,2})?\s*$/, message: t('catalog.tariff.bad_price') }]}>
          <Input inputMode="decimal" />
        </Form.Item>
      </Space>
      <CustomFieldInputs fields={settings?.custom_fields?.inventory ?? []} />
    </>
  );
  return (
    <Card className="catalog-form" title={editing ? t('catalog.inventory.edit_title') : t('catalog.inventory.new_title')} data-testid="inventory-form">
      <Form form={form} layout="vertical" onFinish={(values) => void submit(values)} onValuesChange={onValuesChange}>
        <Form.Item name="group" hidden>
          <Input />
        </Form.Item>
        {vehicles && (
          <>
            <Form.Item name={['car', 'type']} label={t('catalog.vehicle.type_label')}>
              <Select options={VEHICLE_TYPES.map((value) => ({ value, label: t(`catalog.vehicle.type.${value}`) }))} />
            </Form.Item>
            {type === 'CAR' && (
              <Space wrap>
                <Form.Item name={['car', 'brand']} label={t('catalog.vehicle.brand')} rules={[{ required: true, message: t('common.required') }]}>
                  <Select showSearch style={{ width: 200 }} options={makeNames().map((name) => ({ value: name, label: name }))} />
                </Form.Item>
                <Form.Item name={['car', 'model']} label={t('catalog.vehicle.model')} rules={[{ required: true, message: t('common.required') }]}>
                  <Select showSearch style={{ width: 200 }} options={modelsOf(brand).map((name) => ({ value: name, label: name }))} />
                </Form.Item>
              </Space>
            )}
          </>
        )}
        <Form.Item name="name" label={t('catalog.inventory.name')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input data-testid="inventory-name-input" />
        </Form.Item>
        <Form.Item name="image" label={t('catalog.picture.label')}>
          <PictureField />
        </Form.Item>
        {vehicles && type !== 'SCOOTER' && (
          <Space wrap>
            <Form.Item name={['car', 'number']} label={t('catalog.vehicle.number')} getValueFromEvent={upper} rules={[{ required: true, message: t('common.required') }]}>
              <Input placeholder={type === 'CAR' ? '001AAA01 or 001AA01' : '01AA01'} />
            </Form.Item>
            <Form.Item name={['car', 'tech_passport']} label={t('catalog.vehicle.tech_passport')} getValueFromEvent={upper} rules={[{ required: type === 'CAR', message: t('common.required') }]}>
              <Input placeholder="AA00000000" />
            </Form.Item>
          </Space>
        )}
        {vehicles ? (
          <Collapse
            items={[
              {
                key: 'more',
                label: t('catalog.vehicle.additionally'),
                forceRender: true,
                children: (
                  <>
                    {type === 'CAR' && (
                      <Space wrap>
                        <Form.Item name={['extra', 'color']} label={t('catalog.vehicle.color')}>
                          <Input />
                        </Form.Item>
                        <Form.Item name={['extra', 'vin']} label="VIN" getValueFromEvent={upper}>
                          <Input />
                        </Form.Item>
                        <Form.Item name={['extra', 'made']} label={t('catalog.vehicle.made')}>
                          <InputNumber min={1950} max={2100} precision={0} />
                        </Form.Item>
                      </Space>
                    )}
                    {type !== 'SCOOTER' && (
                      <Form.Item name={['extra', 'total_distance']} label={t('catalog.columns.mileage')} getValueFromEvent={(event) => event.target.value.replace(/\D/g, '')}>
                        <Input inputMode="numeric" />
                      </Form.Item>
                    )}
                    {general}
                  </>
                ),
              },
            ]}
          />
        ) : (
          general
        )}
        <Space style={{ marginTop: 16 }}>
          <Button onClick={() => navigate(-1)}>{t('catalog.actions.cancel')}</Button>
          <Button type="primary" htmlType="submit" loading={saving} data-testid="inventory-save">
            {t('common.save')}
          </Button>
        </Space>
      </Form>
    </Card>
  );
}
