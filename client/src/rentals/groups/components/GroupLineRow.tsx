import { Button, Popconfirm, Space, Tag, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { formatDate } from '../../../services/core/formats';
import { LineActionsMenu } from '../../orders/components/LineActionsMenu';
import { LineTariffCell } from '../../orders/components/LineTariffCell';
import { LinePeriodPicker } from '../../orders/components/linePeriod/LinePeriodPicker';
import type { OrderItem, OrderStatus, Unavailability } from '../../orders/types/Order';
import { lineActionsEnabled } from '../../orders/utils/lineActions';
import { lineIssueMark } from '../../orders/utils/lineMarks';
import { sameInstant } from '../../orders/utils/sameValue';
import { LinePrice } from '../../orders/components/LinePrice';

export interface LineEditorProps {
  status: OrderStatus;
  clashes: Map<number, Unavailability[]>;
  prices: Record<string, string>;
  orderStart: string | null;
  orderEnd: string | null;
  /** A flexible order shows every line's own period. */
  flexOrder: boolean;
  /** Whether the order has the reservation step (it decides when a line counts as not issued). */
  reservation: boolean;
  disabled: boolean;
  /** A name for a line without a unit (its product's). */
  groupName(groupId: number | null): string | undefined;
  onRemove(key: string): void;
  onLineChange(key: string, changes: Partial<OrderItem>): void;
  onLinePeriod(key: string, edge: 'start_at' | 'end_at', moment: string): void;
  onReplaceUnit(key: string): void;
  onReplaceTariff(key: string): void;
}

/** One line of the groups block with its editor: unit, own period, clashes, tariff, price, actions. */
export function GroupLineRow({ lineKey, line, ...props }: LineEditorProps & { lineKey: string; line: OrderItem }) {
  const { t } = useTranslation();
  const clash = line.inventory ? props.clashes.get(line.inventory.id) ?? [] : [];
  const locked = props.disabled || !!line.fact_start_at;
  const mark = lineIssueMark(line, props.status, props.reservation);
  return (
    <div className={`order-group-line${clash.length ? ' order-line-clash' : ''}`} data-testid="order-group-line">
      <Space direction="vertical" size={0} style={{ flex: 1, minWidth: 0 }}>
        <span>
          {line.inventory?.name ?? props.groupName(line.inventory_group) ?? `#${line.inventory_group ?? ''}`}
          {line.inventory?.unique_id ? <Typography.Text type="secondary"> # {line.inventory.unique_id}</Typography.Text> : null}
          {mark ? <Tag style={{ marginLeft: 8 }} color={mark === 'orders.action.in_rent' ? 'green' : 'orange'}>{t(mark)}</Tag> : null}
        </span>
        {props.flexOrder || !sameInstant(line.start_at, props.orderStart) || !sameInstant(line.end_at, props.orderEnd) ? (
          <LinePeriodPicker
            start={line.start_at}
            end={line.end_at}
            startLocked={props.disabled || !!line.fact_start_at || !!line.fact_end_at}
            endLocked={props.disabled || !!line.fact_end_at}
            onChange={(edge, moment) => props.onLinePeriod(lineKey, edge, moment)}
            testId="order-group-line-period"
          />
        ) : null}
        {clash.map((row) =>
          row.request_id === null ? (
            <Typography.Text key={`out-${row.start_at}`} type="danger">{t('orders.inventory.out_of_rental')}</Typography.Text>
          ) : (
            <Link key={`${row.request_id}-${row.start_at}`} to={`/orders/${row.request_id}`} target="_blank" rel="noreferrer">
              {t('common.rent.time', { id: row.request_id, start: formatDate(row.start_at), end: formatDate(row.end_at) })}
            </Link>
          ),
        )}
      </Space>
      <LineTariffCell line={line} disabled={props.disabled || !!line.fact_end_at} onChange={(changes) => props.onLineChange(lineKey, changes)} />
      <span className="order-group-line-price"><LinePrice prices={props.prices} lineKey={lineKey} /></span>
      <Space size={0}>
        <LineActionsMenu
          lineKey={lineKey}
          line={line}
          enabled={lineActionsEnabled(line, props.status, props.disabled)}
          onReplaceUnit={props.onReplaceUnit}
          onReplaceTariff={props.onReplaceTariff}
        />
        <Popconfirm title={t('common.confirm.delete')} onConfirm={() => props.onRemove(lineKey)} disabled={locked}>
          <Button size="small" danger type="text" disabled={locked}>✕</Button>
        </Popconfirm>
      </Space>
    </div>
  );
}
