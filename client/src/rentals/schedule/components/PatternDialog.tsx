import { Modal } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../../shared/services/toast';
import type { OrderWeekday } from '../types/Schedule';
import { readPattern, writePattern, type PatternChoice } from '../utils/workPattern';
import { PatternEditor } from './PatternEditor';

/** Edits and saves a daily order's work pattern; a refusal keeps the dialog open. */
export function PatternDialog({ open, orderId, weekday, rentStart, onSave, onClose }: {
  open: boolean;
  orderId: number;
  weekday: OrderWeekday | null;
  rentStart: string | null;
  onSave(weekday: OrderWeekday): Promise<void>;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const [choice, setChoice] = useState<PatternChoice>(() => readPattern(weekday));
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    if (open) setChoice(readPattern(weekday));
  }, [open, weekday]);
  const save = async () => {
    setSaving(true);
    try {
      await onSave(writePattern(choice, orderId));
      onClose();
    } catch {
      toast.error(t('orders.schedule.format_failed'));
    } finally {
      setSaving(false);
    }
  };
  return (
    <Modal open={open} title={t('orders.schedule.pattern')} onCancel={onClose} onOk={() => void save()} confirmLoading={saving} okText={t('common.save')} cancelText={t('common.cancel')} destroyOnHidden>
      <div data-testid="pattern-dialog">
        <PatternEditor value={choice} rentStart={rentStart} onChange={setChoice} />
      </div>
    </Modal>
  );
}
