import { Button, Card, Form, Input, Space, Spin } from 'antd';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { toast } from '../../../shared/services/toast';
import { CustomFieldInputs } from '../../components/forms/CustomFieldInputs';
import { PictureField } from '../../components/forms/PictureField';
import { pictureUpload } from '../../utils/requestBody';
import { saveServiceForm } from '../services/saveServiceForm';
import { serviceCatalog } from '../services/ServiceCatalogResource';
import type { Service, ServiceTariff } from '../types/Service';
import { rowComplete, rowsOfService, type TariffRow } from '../utils/tariffRows';
import { ServiceTariffRows } from './ServiceTariffRows';
import { RecordNotesPanel } from '../../../shared/comments/components/RecordNotesPanel';
import '../../catalog.css';

interface Values {
  name: string;
  image?: string | File | null;
  extra?: Record<string, unknown>;
}

/** Create a service with its tariffs, or change one. */
export default function ServiceFormPage() {
  const { t } = useTranslation();
  const { id } = useParams();
  const { settings } = useAppContext();
  const navigate = useAppNavigate();
  const [form] = Form.useForm<Values>();
  // A failed save of a new service that was already created carries on as an edit of it.
  const savedId = useRef<number | null>(id !== undefined ? Number(id) : null);
  const [stored, setStored] = useState<Service | null>(null);
  const [loadedTariffs, setLoadedTariffs] = useState<ServiceTariff[]>([]);
  const [rows, setRows] = useState<TariffRow[]>(() => rowsOfService([], true));
  const [loading, setLoading] = useState(id !== undefined);
  const [saving, setSaving] = useState(false);
  const [showInvalid, setShowInvalid] = useState(false);
  const customFields = settings?.custom_fields?.service ?? [];

  const load = useCallback(async (serviceId: number, keepRows: TariffRow[] | null = null) => {
    const service = await serviceCatalog().get(serviceId);
    setStored(service);
    setLoadedTariffs(service.tarifs ?? []);
    setRows(keepRows ?? rowsOfService(service.tarifs, false));
    form.setFieldsValue({ name: service.name, image: service.image ?? null, extra: (service.extra ?? {}) as never });
  }, [form]);

  useEffect(() => {
    if (id === undefined) return;
    setLoading(true);
    load(Number(id)).finally(() => setLoading(false));
  }, [id, load]);

  const deleteSaved = async (row: TariffRow) => {
    if (savedId.current == null || row.id == null) return;
    await serviceCatalog().deleteTarif(savedId.current, row.id);
    // The other rows keep what was typed; the deleted one leaves the loaded tariffs too.
    const rest = rows.filter((other) => other.key !== row.key);
    await load(savedId.current, rest);
  };

  const submit = async (values: Values) => {
    if (saving) return;
    if (!rows.every(rowComplete)) {
      setShowInvalid(true);
      toast.error(t('errors.all_inputs'));
      return;
    }
    setSaving(true);
    try {
      await saveServiceForm(
        serviceCatalog(),
        savedId.current,
        { name: values.name, extra: customFields.length ? values.extra ?? {} : undefined, image: pictureUpload(values.image, !!stored?.image) },
        rows,
        loadedTariffs,
        {
          serviceSaved: (serviceId) => {
            savedId.current = serviceId;
          },
          tariffCreated: (key, tariff) => {
            setRows((current) => current.map((row) => (row.key === key ? { ...row, id: tariff.id } : row)));
            setLoadedTariffs((current) => [...current, tariff]);
          },
        },
      );
      toast.success(t('catalog.saved'));
      navigate(-1);
    } catch {
      // The application's error message says what the service refused; the form keeps its input.
    } finally {
      setSaving(false);
    }
  };

  if (loading) return <Spin style={{ margin: 48 }} />;
  return (
    <div className="catalog-page" data-testid="service-form">
      <Form form={form} layout="vertical" onFinish={(values) => void submit(values)} initialValues={{ name: '', extra: {} }}>
        <Card title={t(id !== undefined ? 'catalog.service.edit_title' : 'catalog.service.add_title')}>
          <Form.Item name="name" label={t('catalog.columns.name')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
            <Input maxLength={255} data-testid="service-name-input" />
          </Form.Item>
          <Form.Item name="image" label={t('catalog.picture.label')}>
            <PictureField />
          </Form.Item>
          <CustomFieldInputs fields={customFields} />
        </Card>
        <Card title={t('catalog.service.tariffs')} style={{ marginTop: 12 }}>
          <ServiceTariffRows rows={rows} showInvalid={showInvalid} onChange={setRows} onDeleteSaved={(row) => void deleteSaved(row).catch(() => undefined)} />
        </Card>
        <Space style={{ marginTop: 12 }}>
          <Button onClick={() => navigate(-1)}>{t('catalog.actions.cancel')}</Button>
          <Button type="primary" htmlType="submit" loading={saving} data-testid="service-save">{t('common.save')}</Button>
        </Space>
      </Form>
      {id !== undefined ? <RecordNotesPanel contentType="service" objectId={Number(id)} /> : null}
    </div>
  );
}
