import { Button, Card, List, Modal, Space, Typography } from 'antd';
import { RecordList } from '../../penalties/components/RecordList';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { core } from '../../../services/core';
import { formatMoney } from '../../../services/core/formats';
import { toast } from '../../../shared/services/toast';
import { useRecordList } from '../../penalties/services/useRecordList';
import { DepositActions } from '../services/DepositActions';
import { uploadDepositAttachments } from '../services/depositAttachments';
import { DepositResource } from '../services/DepositResource';
import { DepositType, type OrderDeposit } from '../types/Deposit';
import { CASH_DESCRIPTION, chargeableDeposits, offeredPaymentTypes, statusTexts } from '../utils/depositRules';
import { DepositForm, useDepositText } from './DepositForm';
import { PayFromDepositDialog } from './PayFromDepositDialog';

interface Props {
  orderId: number;
  /** What the order still has to pay (for paying from a deposit). */
  due: unknown;
  /** The order's totals follow its deposits: read the order again. */
  onChanged(): void;
}

/** The order's deposits: taking, receiving, returning and paying the order from them. */
export function DepositsPanel({ orderId, due, onChanged }: Props) {
  const { t } = useTranslation();
  const text = useDepositText();
  const { constants } = useAppContext();
  const actions = useMemo(() => new DepositActions(new DepositResource(core().api, orderId), onChanged, uploadDepositAttachments), [orderId, onChanged]);
  const state = useRecordList(actions.list);
  const [open, setOpen] = useState<OrderDeposit | 'new' | null>(null);
  const [charging, setCharging] = useState<OrderDeposit | null>(null);
  const paymentTypes = offeredPaymentTypes(constants?.PAYMENT_TYPES);
  const chargeable = new Set(chargeableDeposits(state.rows, due).map((deposit) => deposit.id));
  const close = () => setOpen(null);
  const after = (run: () => Promise<unknown>) => () => run().then(close, () => undefined);

  const confirm = (title: string, okText: string, testId: string, run: () => Promise<unknown>) =>
    Modal.confirm({ title, okText, cancelText: t('common.cancel'), okButtonProps: { 'data-testid': testId } as never, onOk: after(run) });

  const form = open === null ? null : (
    <DepositForm
      deposit={open === 'new' ? null : open}
      paymentTypes={paymentTypes}
      busy={state.busy}
      onCreate={(draft, status, files) =>
        void actions.create(draft, status, files).then((result) => {
          if (result.uploadFailed) toast.error(t('attachments.upload_error'));
          close();
        }, () => undefined)}
      onReceive={(deposit) => confirm(t('common.confirm.confirm_action'), t('orders.deposit.receive'), 'deposit-receive-confirm', () => actions.receive(deposit))}
      onReturn={(deposit) => confirm(t('orders.deposits.modal.you_sure'), t('orders.deposits.modal.yes_return'), 'deposit-return-confirm', () => actions.giveBack(deposit))}
      onDelete={(deposit) => confirm(t('common.confirm.delete'), t('common.delete'), 'deposit-delete-confirm', () => actions.remove(deposit))}
      onClose={close}
    />
  );

  return (
    <Card
      size="small"
      title={t('orders.payment.deposits')}
      data-testid="order-deposit-panel"
      extra={<Button size="small" data-testid="deposit-add" onClick={() => setOpen('new')}>{t('common.add')}</Button>}
    >
      <RecordList
        state={state}
        testId="deposit"
        failedText={t('orders.deposit.load_failed')}
        emptyText={t('orders.deposit.empty')}
        onReload={() => void actions.list.load()}
        renderItem={(deposit) => (
          <List.Item data-testid="deposit-row" style={{ cursor: 'pointer' }} onClick={() => setOpen(deposit)}>
            <div style={{ minWidth: 0, width: '100%' }}>
              <Space style={{ justifyContent: 'space-between', width: '100%' }}>
                <Typography.Text ellipsis>{deposit.deposit === CASH_DESCRIPTION || !deposit.deposit ? t(CASH_DESCRIPTION) : deposit.deposit}</Typography.Text>
                {deposit.type === DepositType.AMOUNT ? <Typography.Text strong>{formatMoney(deposit.amount, '', '', 2)}</Typography.Text> : null}
              </Space>
              {statusTexts(deposit).map((entry) => (
                <div key={entry.key} data-testid="deposit-status"><Typography.Text type="secondary" style={{ fontSize: 12 }}>{text(entry)}</Typography.Text></div>
              ))}
              {chargeable.has(deposit.id) ? (
                <Button
                  size="small"
                  type="link"
                  style={{ padding: 0 }}
                  data-testid="deposit-pay-from"
                  onClick={(event) => {
                    event.stopPropagation();
                    setCharging(deposit);
                  }}
                >
                  {t('orders.deposit.pay_from')}
                </Button>
              ) : null}
            </div>
          </List.Item>
        )}
      />
      {form}
      {charging ? (
        <PayFromDepositDialog deposit={charging} price={due} busy={state.busy} onCharge={(amount) => actions.charge(charging, amount)} onClose={() => setCharging(null)} />
      ) : null}
    </Card>
  );
}
