import { Button, Card, List, Popconfirm, Space, Typography } from 'antd';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatDate } from '../../../services/core/formats';
import { ACTION_LABELS, PERMANENT_ACTIONS } from '../constants/orderStatuses';
import { useUserNames } from '../hooks/useUserNames';
import { orderServices } from '../services/orderServices';
import type { OrderAction, OrderItem } from '../types/Order';

const SHOWN_ITEMS = 10;

/** The order's history: who did what and when; undoable steps can be deleted. */
export function OrderHistory({ orderId, lines, version, onChanged }: {
  orderId: number;
  lines: Record<string, OrderItem>;
  /** Changes whenever the order was re-read, so the history follows. */
  version: unknown;
  onChanged(): void;
}) {
  const { t } = useTranslation();
  const nameOf = useUserNames();
  const [actions, setActions] = useState<OrderAction[]>([]);
  const seq = useRef(0);
  const reload = useCallback(() => {
    const mine = ++seq.current;
    orderServices().orders.listActions(orderId).then((list) => mine === seq.current && setActions(list), () => undefined);
  }, [orderId]);
  useEffect(reload, [reload, version]);

  const unitName = (id: number) => Object.values(lines).find((line) => line.id === id)?.inventory?.name ?? `#${id}`;
  return (
    <Card size="small" title={t('orders.rent_history')} data-testid="order-history">
      <List
        size="small"
        dataSource={actions}
        locale={{ emptyText: t('common.no_data') }}
        renderItem={(action) => {
          const items = action.inventories ?? [];
          return (
            <List.Item
              data-testid="order-history-entry"
              actions={PERMANENT_ACTIONS.includes(action.type) ? [] : [
                <Popconfirm key="delete" title={t('common.confirm.delete')} onConfirm={async () => {
                  await orderServices().orders.deleteAction(orderId, action.id);
                  reload();
                  onChanged();
                }}>
                  <Button size="small" type="text" danger>✕</Button>
                </Popconfirm>,
              ]}
            >
              <Space direction="vertical" size={0}>
                <Typography.Text strong>{t(ACTION_LABELS[action.type] ?? 'common.no_data')}</Typography.Text>
                <Typography.Text type="secondary">{nameOf(action.user)} · {formatDate(action.created_at)}</Typography.Text>
                {items.length ? (
                  <span>
                    {items.slice(0, SHOWN_ITEMS).map(unitName).join(', ')}
                    {items.length > SHOWN_ITEMS ? ` ${t('orders.list.show_more', { count: items.length - SHOWN_ITEMS })}` : ''}
                  </span>
                ) : null}
                {(action.comments ?? []).map((comment) => <span key={comment.id}>{comment.body}</span>)}
              </Space>
            </List.Item>
          );
        }}
      />
    </Card>
  );
}
