import { CameraOutlined, InboxOutlined } from '@ant-design/icons';
import { Alert, Form, Input, InputNumber, Modal, Select, Upload } from 'antd';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';
import { toast } from '../../../shared/services/toast';
import { validatedValues } from '../../../shared/utils/validatedValues';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import { CHECK_CONTENT_TYPE, PHOTO_POSITIONS, type PhotoPosition } from '../constants/stocktaking';
import { useStaff } from '../hooks/useStaff';
import { stocktaking } from '../services/stocktakingServices';
import { checkBody, mileageNumber } from '../utils/checkRules';

/** A unit the dialog can check. */
export interface CheckUnit {
  id: number;
  name: string;
  unique_id?: string | null;
  extra?: Record<string, unknown> | null;
}

interface Props {
  /** The unit of the row the dialog was opened from; it cannot be changed. */
  unit?: CheckUnit;
  /** Opened from an order: its units are the only choice, and nothing can be filled before they load. */
  order?: { id: number; loadUnits(): Promise<CheckUnit[]> };
  onClose(): void;
  onSaved(): void;
}

interface Values {
  inventory: number;
  created_by: number;
  state: number;
  body?: string;
  total_distance?: number | null;
}

/** Whether the media fields are offered on this screen. */
export function mediaShown(settings: Record<string, unknown> | null | undefined, phone: boolean): boolean {
  return settings?.feature_inventorization_media === true && (phone || settings?.feature_inventorization_media_desktop === true);
}

/** A condition check of one unit: condition, note, mileage and photos. */
export function CheckDialog({ unit, order, onClose, onSaved }: Props) {
  const { t } = useTranslation();
  const { profile, settings, isMobile, integrationMap, integrationConnectionMap } = useAppContext();
  const { states } = useCatalogLookups();
  const { checkers } = useStaff();
  const [form] = Form.useForm<Values>();
  const [units, setUnits] = useState<CheckUnit[]>(unit ? [unit] : []);
  const [searched, setSearched] = useState<CheckUnit[]>([]);
  const [photos, setPhotos] = useState<Partial<Record<PhotoPosition, { file: File; preview: string }>>>({});
  const [media, setMedia] = useState<File[]>([]);
  const [saving, setSaving] = useState(false);
  const busy = useRef(false);
  const maintenance = isConnected(integrationMap, integrationConnectionMap, 'maintenance');
  const withMedia = mediaShown(settings, isMobile);
  const locked = !!order && units.length === 0;

  const shown = useRef(photos);
  shown.current = photos;
  useEffect(() => () => Object.values(shown.current).forEach((photo) => photo && URL.revokeObjectURL(photo.preview)), []);

  useEffect(() => {
    if (!order) return;
    let alive = true;
    order.loadUnits().then(
      (loaded) => {
        if (!alive) return;
        setUnits(loaded);
        if (loaded[0]) form.setFieldValue('inventory', loaded[0].id);
      },
      () => undefined,
    );
    return () => {
      alive = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const search = (text: string) => {
    catalog()
      .inventories.list({ search: text, disabled: false, page: 1, pageSize: 20, skip_loader: true })
      .then((page) => setSearched(page.results), () => undefined);
  };
  useEffect(() => {
    if (!unit && !order) search('');
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const choices = unit || order ? units : searched;
  const chosenId = Form.useWatch('inventory', form);
  const chosen = useMemo(() => choices.find((item) => item.id === chosenId), [choices, chosenId]);

  const submit = async () => {
    if (busy.current || locked) return;
    const values = await validatedValues(form);
    if (!values) return;
    busy.current = true;
    setSaving(true);
    try {
      const body = checkBody(
        { unit: values.inventory, employee: values.created_by, state: values.state, note: values.body, mileage: maintenance ? values.total_distance : undefined, request: order?.id },
        states,
      );
      const check = await stocktaking().checks.create(body);
      const files = [...PHOTO_POSITIONS.flatMap((position) => photos[position]?.file ?? []), ...media];
      try {
        await stocktaking().attachments.upload(files, CHECK_CONTENT_TYPE, check.id);
      } catch {
        toast.error(t('inventorization.check.upload_failed'));
      }
      toast.success(t('common.saved'));
      onSaved();
      onClose();
    } catch {
      // Field errors are shown by the API client; the dialog stays open with what was entered.
    } finally {
      busy.current = false;
      setSaving(false);
    }
  };

  const takePhoto = (position: PhotoPosition, file: File) =>
    setPhotos((current) => {
      const previous = current[position];
      if (previous) URL.revokeObjectURL(previous.preview);
      return { ...current, [position]: { file, preview: URL.createObjectURL(file) } };
    });
  return (
    <Modal
      open
      title={t('inventorization.check.title')}
      onOk={() => void submit()}
      okButtonProps={{ disabled: locked, 'data-testid': 'check-save' } as never}
      confirmLoading={saving}
      onCancel={onClose}
      okText={t('common.save')}
      cancelText={t('catalog.actions.cancel')}
      data-testid="check-dialog"
    >
      {locked && <Alert type="info" showIcon message={t('inventorization.check.order_locked')} data-testid="check-locked" style={{ marginBottom: 12 }} />}
      <Form form={form} layout="vertical" disabled={locked} initialValues={{ inventory: unit?.id, created_by: profile?.id }}>
        <Form.Item name="inventory" label={t('inventorization.columns.inventory')} rules={[{ required: true, message: t('common.required') }]}>
          <Select
            showSearch
            disabled={!!unit || locked}
            filterOption={!!order}
            optionFilterProp="label"
            onSearch={unit || order ? undefined : search}
            options={choices.map((item) => ({ value: item.id, label: [item.name, item.unique_id].filter(Boolean).join(' · ') }))}
            data-testid="check-unit"
          />
        </Form.Item>
        <Form.Item name="created_by" label={t('inventorization.columns.created_by')} rules={[{ required: true, message: t('common.required') }]}>
          <Select showSearch optionFilterProp="label" options={checkers} />
        </Form.Item>
        <Form.Item name="state" label={t('inventorization.columns.state')} rules={[{ required: true, message: t('common.required') }]}>
          <Select options={states.map((state) => ({ value: state.id, label: state.name }))} data-testid="check-state" />
        </Form.Item>
        <Form.Item name="body" label={t('inventorization.columns.body')}>
          <Input.TextArea rows={3} />
        </Form.Item>
        {maintenance && (
          <Form.Item
            name="total_distance"
            label={t('inventorization.check.mileage')}
            extra={t('inventorization.check.mileage_before', { distance: mileageNumber(chosen?.extra?.total_distance) })}
          >
            <InputNumber min={0} style={{ width: '100%' }} />
          </Form.Item>
        )}
        {withMedia && (
          <>
            {settings?.feature_inventory_car === true && (
              <div className="stocktaking-photos" data-testid="check-photos">
                {PHOTO_POSITIONS.map((position) => (
                  <Upload
                    key={position}
                    accept="image/*"
                    showUploadList={false}
                    beforeUpload={(file) => (takePhoto(position, file), false)}
                  >
                    <div className="stocktaking-photo">
                      {photos[position] ? <img src={photos[position]?.preview} alt="" /> : <CameraOutlined style={{ fontSize: 28 }} />}
                      <span>{t(`inventorization.photo.${position}`)}</span>
                    </div>
                  </Upload>
                ))}
              </div>
            )}
            <Upload.Dragger
              multiple
              accept="image/*,video/*"
              fileList={media.map((file, index) => ({ uid: String(index), name: file.name }))}
              beforeUpload={(file) => (setMedia((current) => [...current, file]), false)}
              onRemove={(item) => setMedia((current) => current.filter((_, index) => String(index) !== item.uid))}
            >
              <InboxOutlined style={{ fontSize: 28 }} />
              <p>{t('inventorization.check.media')}</p>
            </Upload.Dragger>
          </>
        )}
      </Form>
    </Modal>
  );
}
