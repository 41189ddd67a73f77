import './lifecycle.css';
import { Card, Table, Tooltip, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatDate } from '../../../services/core/formats';
import { useUserNames } from '../../orders/hooks/useUserNames';
import type { Order } from '../../orders/types/Order';
import type { OrderPauses as Pauses } from '../hooks/useOrderPauses';
import type { OrderPause } from '../types/Lifecycle';
import { pauseBars, pauseLength } from '../utils/pauseGeometry';

const LENGTH_KEY = { seconds: 'orders.details.pause_seconds', minutes: 'orders.details.pause_minutes', hours: 'orders.details.pause_hours' } as const;
const TICK_MS = 30_000;

/** The order's pauses over its rental period, and their history. */
export function OrderPauses({ order, pauses }: { order: Order; pauses: Pauses }) {
  const { t } = useTranslation();
  const nameOf = useUserNames();
  const [now, setNow] = useState(() => Date.now());
  // A running pause grows: redraw now and then.
  useEffect(() => {
    if (!pauses.running) return;
    const timer = setInterval(() => setNow(Date.now()), TICK_MS);
    return () => clearInterval(timer);
  }, [pauses.running]);
  if (!pauses.pauses.length) return null;
  const bars = pauseBars(order, pauses.pauses, now);
  const length = (pause: OrderPause) => {
    const { unit, value } = pauseLength(pause.start_at, pause.end_at, now);
    return t(LENGTH_KEY[unit], { value });
  };
  return (
    <Card size="small" title={t('orders.details.pause_history')} data-testid="order-pauses">
      <div className="order-pause-timeline" data-testid="order-pause-timeline">
        {bars.map((bar) => (
          <Tooltip key={bar.id} title={length(pauses.pauses.find((pause) => pause.id === bar.id)!)}>
            <span
              className={bar.running ? 'order-pause-bar running' : 'order-pause-bar'}
              style={{ left: `${bar.left}%`, width: `${bar.width}%` }}
              data-testid="order-pause-bar"
            />
          </Tooltip>
        ))}
      </div>
      <Table
        size="small"
        rowKey="id"
        pagination={false}
        dataSource={pauses.pauses}
        columns={[
          { key: 'user', title: t('orders.details.pause_user'), render: (_, pause) => nameOf(pause.created_by) },
          { key: 'start', title: t('orders.details.pause_start'), render: (_, pause) => formatDate(pause.start_at) },
          { key: 'end', title: t('orders.details.pause_end'), render: (_, pause) => (pause.end_at ? formatDate(pause.end_at) : <Typography.Text type="warning">{t('orders.details.ended')}</Typography.Text>) },
          { key: 'length', title: t('orders.details.pause_length'), render: (_, pause) => length(pause) },
        ]}
      />
    </Card>
  );
}
