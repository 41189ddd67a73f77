import { Input, Modal } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';

/** Asks why the order is cancelled; the reason is required. */
export function CancelDialog({ open, busy, onConfirm, onClose }: { open: boolean; busy: boolean; onConfirm(reason: string): void; onClose(): void }) {
  const { t } = useTranslation();
  const [reason, setReason] = useState('');
  return (
    <Modal
      open={open}
      title={t('orders.cancel.header')}
      onCancel={onClose}
      onOk={() => onConfirm(reason.trim())}
      okText={t('orders.cancel.confirm')}
      cancelText={t('common.back')}
      okButtonProps={{ danger: true, disabled: !reason.trim(), loading: busy, ...({ 'data-testid': 'order-cancel-confirm' } as object) }}
      afterClose={() => setReason('')}
    >
      <div data-testid="order-cancel-dialog">
        <Input.TextArea value={reason} onChange={(event) => setReason(event.target.value)} placeholder={t('orders.cancel.reason')} autoSize={{ minRows: 3 }} data-testid="order-cancel-reason" />
      </div>
    </Modal>
  );
}
