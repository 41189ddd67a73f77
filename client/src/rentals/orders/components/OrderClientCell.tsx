import { Typography } from 'antd';
import type { Order } from '../types/Order';
import { listClient, shownPhone } from '../utils/listClient';

/** The client column: name, and the phone under it. */
export function OrderClientCell({ order }: { order: Order }) {
  const client = listClient(order);
  if (!client) return null;
  return (
    <div data-testid="order-row-client">
      <div>{client.name || `#${client.id}`}</div>
      {client.phone ? <Typography.Text type="secondary">{shownPhone(client.phone)}</Typography.Text> : null}
    </div>
  );
}
