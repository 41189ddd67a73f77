import { Alert, Button, Card, Input, InputNumber, Select, Space, Typography, type UploadFile } from 'antd';
import dayjs, { type Dayjs } from 'dayjs';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';
import { toast } from '../../../shared/services/toast';
import { useCatalogLookups } from '../../../catalog/hooks/useCatalogLookups';
import type { OrderItem } from '../../orders/types/Order';
import { fromPickerValue, toPickerValue } from '../../orders/utils/localMoments';
import { lifecycleServices } from '../services/lifecycleServices';
import { InspectionError, submitInspection } from '../services/submitInspection';
import { INSPECTION_LIST_LIMIT, inspectionComplete, lastMileage, newDrafts, type InspectionDraft } from '../utils/inspectionLines';
import { MomentPicker } from './MomentPicker';
import { PhotoInput, chosenFiles } from './PhotoInput';
import { lineLabel } from './SelectionDialog';

/**
 * The state of each rented unit before it goes out or when it comes back: files the record and
 * answers the inspection's moment, which the action then takes as its own.
 */
export function InspectionForm({ orderId, lines, initialMoment, before, onDone }: {
  orderId: number;
  lines: OrderItem[];
  initialMoment?: string | null;
  /** Runs first on confirm; answering false stops (it has told the user why). */
  before?(): Promise<boolean>;
  onDone(moment: string | null): void;
}) {
  const { t } = useTranslation();
  const { settings, isMobile, integrationMap, integrationConnectionMap } = useAppContext();
  const { states, stateById } = useCatalogLookups();
  const [drafts, setDrafts] = useState<InspectionDraft[]>(() => newDrafts(lines));
  const [photos, setPhotos] = useState<Record<number, UploadFile[]>>({});
  // The moment defaults to now, to the minute.
  const [moment, setMoment] = useState<Dayjs | null>(() => toPickerValue(initialMoment || dayjs().second(0).millisecond(0).toISOString()));
  const [busy, setBusy] = useState(false);
  const withMileage = isConnected(integrationMap, integrationConnectionMap, 'maintenance');
  const withPhotos = !!settings?.feature_inventorization_media && (isMobile || !!settings?.feature_inventorization_media_desktop);
  const listed = drafts.length < INSPECTION_LIST_LIMIT;
  const stateOptions = useMemo(() => states.map((state) => ({ value: state.id, label: state.name })), [states]);
  const change = (index: number, changes: Partial<InspectionDraft>) => setDrafts((current) => current.map((draft, at) => (at === index ? { ...draft, ...changes } : draft)));
  const complete = inspectionComplete(drafts, withMileage && listed) && !!moment;

  const confirm = async () => {
    setBusy(true);
    try {
      if (before && !(await before())) return;
      const withFiles = drafts.map((draft) => ({ ...draft, photos: withPhotos ? chosenFiles(photos[draft.line.id!] ?? []) : [] }));
      const { attachments, resource } = lifecycleServices();
      const stateName = (state: number | string) => stateById[String(state)]?.name ?? String(state);
      await submitInspection({ attachments, createInspection: (record) => resource.createInspection(record) }, orderId, withFiles, stateName, withMileage && listed);
      onDone(fromPickerValue(moment));
    } catch (error) {
      // A refused record is reported by the application's error message; failed photos here.
      if (!(error instanceof InspectionError) || error.step === 'upload') toast.error(t('attachments.upload_error'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Space direction="vertical" style={{ display: 'flex' }} data-testid="inspection-form">
      <Select
        style={{ width: '100%' }}
        placeholder={t('orders.inspection.apply_to_all')}
        options={stateOptions}
        onChange={(state) => setDrafts((current) => current.map((draft) => ({ ...draft, state })))}
        data-testid="inspection-state-all"
      />
      {listed ? drafts.map((draft, index) => (
        <Card key={draft.line.id} size="small" title={lineLabel(draft.line)} data-testid="inspection-line">
          <Space direction="vertical" style={{ display: 'flex' }}>
            <Select
              style={{ width: '100%' }}
              value={draft.state ?? undefined}
              status={draft.state == null ? 'error' : undefined}
              placeholder={t('orders.inspection.state')}
              options={stateOptions}
              onChange={(state) => change(index, { state })}
              data-testid="inspection-state"
            />
            <Input.TextArea value={draft.comment} placeholder={t('orders.action.comment')} autoSize onChange={(event) => change(index, { comment: event.target.value })} />
            {withMileage ? (
              <>
                <Typography.Text type="secondary">{t('orders.inspection.mileage_before', { value: lastMileage(draft.line) ?? '—' })}</Typography.Text>
                <InputNumber<string>
                  style={{ width: '100%' }}
                  min="0"
                  value={draft.mileage === '' ? null : draft.mileage}
                  status={draft.mileage === '' ? 'error' : undefined}
                  placeholder={t('orders.inspection.mileage')}
                  stringMode
                  onChange={(value) => change(index, { mileage: value == null ? '' : String(value) })}
                  data-testid="inspection-mileage"
                />
              </>
            ) : null}
            {withPhotos ? <PhotoInput files={photos[draft.line.id!] ?? []} onChange={(files) => setPhotos((current) => ({ ...current, [draft.line.id!]: files }))} /> : null}
          </Space>
        </Card>
      )) : <Alert type="info" showIcon message={t('orders.inspection.too_many', { count: drafts.length })} data-testid="inspection-too-many" />}
      <MomentPicker value={moment} placeholder={t('orders.inspection.moment')} onChange={setMoment} testId="inspection-moment" />
      <Button type="primary" block disabled={!complete} loading={busy} onClick={() => void confirm()} data-testid="inspection-confirm">
        {t('orders.inventorization.confirm')}
      </Button>
    </Space>
  );
}
