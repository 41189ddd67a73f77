import { Modal, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { toast } from '../../../shared/services/toast';
import { AmountInput } from '../../orders/components/AmountInput';
import { formatDecimal, parseDecimal, ZERO } from '../../pricing/utils/decimal';
import type { OrderDeposit } from '../types/Deposit';
import { chargeLimit, heldAmount } from '../utils/depositRules';

interface Props {
  deposit: OrderDeposit;
  /** What the order still has to pay. */
  price: unknown;
  busy: boolean;
  onCharge(amount: string): Promise<{ ok: true } | { ok: false; text: string | null }>;
  onClose(): void;
}

/** Pays the order from a held deposit: at most what it holds and what is due. */
export function PayFromDepositDialog({ deposit, price, busy, onCharge, onClose }: Props) {
  const { t } = useTranslation();
  const limit = chargeLimit(deposit, price);
  const [amount, setAmount] = useState(formatDecimal(limit, 2));
  const value = amount.trim() === '' ? null : parseDecimal(amount);
  const over = value !== null && value > limit;
  const valid = value !== null && value > ZERO && !over;
  const submit = async () => {
    if (!valid || value === null) return;
    const result = await onCharge(formatDecimal(value, 2));
    if (result.ok) {
      toast.success(t('orders.deposit.charge_done'));
      onClose();
    } else {
      toast.error(result.text ?? t('payment.create_failed'));
    }
  };
  return (
    <Modal
      open
      title={t('orders.deposit.pay_from')}
      okText={t('orders.deposit.pay_from')}
      cancelText={t('common.cancel')}
      okButtonProps={{ disabled: !valid, loading: busy, 'data-testid': 'deposit-charge-submit' } as never}
      onOk={() => void submit()}
      onCancel={onClose}
    >
      <div data-testid="deposit-charge" style={{ display: 'flex', flexDirection: 'column', gap: 8 }}>
        <Typography.Text type="secondary">
          {formatMoney(formatDecimal(heldAmount(deposit), 2), '', '', 2)}
        </Typography.Text>
        <AmountInput value={amount} style={{ width: '100%' }} data-testid="deposit-charge-amount" onChange={setAmount} />
        {over ? <Typography.Text type="danger" data-testid="deposit-charge-over">{t('payment.overpay_tooltip')}</Typography.Text> : null}
      </div>
    </Modal>
  );
}
