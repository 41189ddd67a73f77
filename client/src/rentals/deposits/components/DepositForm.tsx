import { Button, Input, Modal, Segmented, Select, Space, Switch, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { AmountInput } from '../../orders/components/AmountInput';
import { formatDecimal } from '../../pricing/utils/decimal';
import { moneyText } from '../../pricing/utils/money';
import { DepositAttachmentsPanel } from '../services/depositAttachments';
import { DepositStatus, DepositType, type DepositDraft, type OrderDeposit } from '../types/Deposit';
import { CASH_DESCRIPTION, draftProblem, receiveOffer, returnOffer, type DepositText, type PaymentTypeOption } from '../utils/depositRules';

interface Props {
  /** The deposit shown read-only, or null for a new one. */
  deposit: OrderDeposit | null;
  paymentTypes: PaymentTypeOption[];
  busy: boolean;
  onCreate(draft: DepositDraft, status: DepositStatus.RECEIVED | DepositStatus.PENDING, files: File[]): void;
  onReceive(deposit: OrderDeposit): void;
  onReturn(deposit: OrderDeposit): void;
  onDelete(deposit: OrderDeposit): void;
  onClose(): void;
}

function draftOf(deposit: OrderDeposit | null, paymentTypes: PaymentTypeOption[]): DepositDraft {
  if (!deposit) return { money: true, description: '', amount: '', paymentType: paymentTypes[0]?.id ?? null, held: true, receiveNow: true };
  return {
    money: deposit.type === DepositType.AMOUNT,
    description: deposit.deposit ?? '',
    amount: moneyText(deposit.amount),
    paymentType: deposit.payment_type ?? null,
    held: deposit.deposit_finance === true,
    receiveNow: deposit.with_transaction === true,
  };
}

/** A money text of the deposits panel ("Return 5 000 ₸"). */
export function useDepositText() {
  const { t } = useTranslation();
  return (text: DepositText) => t(text.key, { amount: text.amount === undefined ? '' : formatMoney(formatDecimal(text.amount, 2), '', '', 2) });
}

/** The new-deposit form; an existing deposit opens in it read-only with its actions. */
export function DepositForm({ deposit, paymentTypes, busy, onCreate, onReceive, onReturn, onDelete, onClose }: Props) {
  const { t } = useTranslation();
  const text = useDepositText();
  const [draft, setDraft] = useState(() => draftOf(deposit, paymentTypes));
  const [files, setFiles] = useState<File[]>([]);
  const readOnly = deposit !== null;
  const edit = (patch: Partial<DepositDraft>) => setDraft((current) => ({ ...current, ...patch }));
  const problem = draftProblem(draft);
  const receive = deposit ? receiveOffer(deposit) : null;
  const giveBack = deposit ? returnOffer(deposit) : null;
  const typeOptions = paymentTypes.some((entry) => entry.id === draft.paymentType) || draft.paymentType === null
    ? paymentTypes
    : [...paymentTypes, { id: draft.paymentType, label: String(draft.paymentType) }];

  const footer = readOnly ? (
    <Space wrap>
      {receive ? <Button type="primary" loading={busy} data-testid="deposit-receive" onClick={() => onReceive(deposit!)}>{text(receive.text)}</Button> : null}
      {giveBack ? <Button loading={busy} data-testid="deposit-return" onClick={() => onReturn(deposit!)}>{text(giveBack)}</Button> : null}
      <Button danger disabled={busy} data-testid="deposit-delete" onClick={() => onDelete(deposit!)}>{t('common.delete')}</Button>
    </Space>
  ) : (
    <Space wrap>
      {draft.money && draft.held ? null : (
        <Button disabled={problem !== null} loading={busy} data-testid="deposit-schedule" onClick={() => onCreate(draft, DepositStatus.PENDING, files)}>{t('orders.deposit.schedule')}</Button>
      )}
      <Button type="primary" disabled={problem !== null} loading={busy} data-testid="deposit-create" onClick={() => onCreate(draft, DepositStatus.RECEIVED, files)}>{t('common.add')}</Button>
    </Space>
  );

  return (
    <Modal open title={t('orders.payment.deposits')} footer={footer} onCancel={onClose}>
      <div data-testid="deposit-form" style={{ display: 'flex', flexDirection: 'column', gap: 8 }}>
        <Segmented
          block
          disabled={readOnly}
          value={draft.money ? 'money' : 'other'}
          onChange={(value) => edit({ money: value === 'money' })}
          options={[
            { value: 'money', label: <span data-testid="deposit-kind-money">{t('orders.deposit.cash_short')}</span> },
            { value: 'other', label: <span data-testid="deposit-kind-other">{t('common.label.other')}</span> },
          ]}
        />
        {draft.money ? (
          <>
            <Typography.Text type="secondary">{t('orders.deposit.amount')}</Typography.Text>
            <AmountInput value={draft.amount} disabled={readOnly} style={{ width: '100%' }} data-testid="deposit-amount" onChange={(amount) => edit({ amount })} />
            <Select
              disabled={readOnly}
              value={draft.paymentType}
              placeholder={t('orders.deposit.payment_type')}
              data-testid="deposit-payment-type"
              onChange={(paymentType) => edit({ paymentType })}
              options={typeOptions.map((entry) => ({ value: entry.id, label: entry.label }))}
            />
            <Space direction="vertical" size={4}>
              <Space>
                <Switch size="small" disabled={readOnly} checked={draft.held} data-testid="deposit-held" onChange={(held) => edit({ held })} />
                <Typography.Text>{t('orders.deposit.held_mode')}</Typography.Text>
              </Space>
              <Typography.Text type="secondary" style={{ fontSize: 12 }}>{t('orders.deposit.held_mode_hint')}</Typography.Text>
              {draft.held ? (
                <Space>
                  <Switch size="small" disabled={readOnly} checked={draft.receiveNow} data-testid="deposit-receive-now" onChange={(receiveNow) => edit({ receiveNow })} />
                  <Typography.Text>{t('orders.deposit.receive_now')}</Typography.Text>
                </Space>
              ) : null}
            </Space>
          </>
        ) : (
          <Input.TextArea
            rows={2}
            disabled={readOnly}
            status={!readOnly && problem === 'description' ? 'error' : undefined}
            placeholder={t('orders.deposit.description')}
            value={readOnly && draft.description === CASH_DESCRIPTION ? t(CASH_DESCRIPTION) : draft.description}
            data-testid="deposit-description"
            onChange={(event) => edit({ description: event.target.value })}
          />
        )}
        <DepositAttachmentsPanel depositId={deposit?.id ?? null} staged={files} onStage={setFiles} />
      </div>
    </Modal>
  );
}
