import { Button, Card, Form, InputNumber, Popconfirm, Space, Tag, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { sameMoney } from '../../pricing';
import type { AgentShare, AgentShareState } from '../services/AgentShare';
import { isShareLocked, isSharePaid } from '../utils/agentShare';
import { AgentSelect } from './AgentSelect';

const PROBLEM_TEXT = {
  not_number: 'orders.agent.amount_invalid',
  negative: 'orders.agent.amount_invalid',
  above_total: 'orders.agent.amount_above_total',
} as const;

const amountText = (value: unknown): string | null => (value === null || value === undefined || value === '' ? null : String(value));

/** The order's agent and the agent's share of the total, saved as they are changed. */
export function AgentShareBlock({ share, state, total, orderDisabled }: {
  share: AgentShare;
  state: AgentShareState;
  total: string | null;
  orderDisabled: boolean;
}) {
  const { t } = useTranslation();
  const current = state.share;
  const locked = isShareLocked(current, orderDisabled) || !state.loaded;
  // The typed amount stays text, so that its digits reach the service exactly as typed.
  const [typed, setTyped] = useState<string | null>(amountText(current.amount));
  useEffect(() => setTyped(amountText(current.amount)), [current.amount]);
  const commit = () => {
    const saved = amountText(current.amount);
    if (typed === saved || (typed !== null && saved !== null && sameMoney(typed, saved))) return;
    void share.setAmount(typed ?? '').catch(() => undefined);
  };
  return (
    <Card
      size="small"
      title={t('orders.agent.details')}
      data-testid="order-agent"
      extra={isSharePaid(current) ? <Tag color="green" data-testid="order-agent-paid">{t('orders.agent.amount_paid')}</Tag> : null}
    >
      <Space direction="vertical" style={{ width: '100%' }}>
        <AgentSelect value={current.agent} disabled={locked || state.busy} onChange={(agentId) => void share.chooseAgent(agentId).catch(() => undefined)} />
        {current.agent != null ? (
          <Form.Item
            style={{ margin: 0 }}
            label={t('orders.agent.amount')}
            validateStatus={state.problem ? 'error' : undefined}
            help={state.problem ? t(PROBLEM_TEXT[state.problem], { total: formatMoney(total ?? 0) }) : undefined}
          >
            <Space.Compact style={{ width: '100%' }}>
              <InputNumber<string>
                data-testid="order-agent-amount"
                style={{ width: '100%' }}
                min="0"
                stringMode
                value={typed}
                disabled={locked || state.busy || current.id == null}
                onChange={(value) => setTyped(value)}
                onBlur={commit}
                onPressEnter={commit}
              />
              <Popconfirm title={t('common.confirm.delete')} disabled={locked || state.busy} onConfirm={() => void share.remove().catch(() => undefined)}>
                <Button danger disabled={locked || state.busy} data-testid="order-agent-remove">{t('common.delete')}</Button>
              </Popconfirm>
            </Space.Compact>
          </Form.Item>
        ) : (
          <Typography.Text type="secondary">{t('orders.agent.none')}</Typography.Text>
        )}
      </Space>
    </Card>
  );
}
