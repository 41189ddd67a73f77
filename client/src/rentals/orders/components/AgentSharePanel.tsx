import { Button, Card, Modal, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import type { AgentShare, AgentShareState } from '../services/AgentShare';
import { canPayShare, isSharePaid } from '../utils/agentShare';

/** Side panel of the share: what was paid, or paying the agent after a confirmation. */
export function AgentSharePanel({ share, state, orderDisabled }: { share: AgentShare; state: AgentShareState; orderDisabled: boolean }) {
  const { t } = useTranslation();
  const current = state.share;
  const confirmPay = () =>
    Modal.confirm({
      title: t('orders.agent.modals.title'),
      content: t('orders.agent.modals.message', { amount: formatMoney(current.amount) }),
      okText: t('orders.agent.modals.confirm'),
      cancelText: t('common.cancel'),
      okButtonProps: { 'data-testid': 'order-agent-pay-confirm' } as never,
      onOk: () => share.pay().catch(() => undefined),
    });
  return (
    <Card size="small" title={t('orders.title.agent')} data-testid="order-agent-panel">
      {current.agent == null ? (
        <Typography.Text type="secondary">{t('orders.agent.none')}</Typography.Text>
      ) : isSharePaid(current) ? (
        <div data-testid="order-agent-paid-amount">{t('orders.agent.amount_paid')}: {formatMoney(current.paid_amount ?? current.amount)}</div>
      ) : (
        <Button block data-testid="order-agent-pay" loading={state.busy} disabled={orderDisabled || !canPayShare(current)} onClick={confirmPay}>
          {t('orders.agent.pay', { amount: formatMoney(current.amount) })}
        </Button>
      )}
    </Card>
  );
}
