import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { formatDate } from '../../../services/core/formats';
import { ExportAmount } from '../../../clients/utils/tableExport';
import { moneyText } from '../../pricing';
import { ORDER_STATUS_META, ARCHIVED_LABEL } from '../constants/orderStatuses';
import type { Order } from '../types/Order';
import { listClient } from './listClient';
import { customValueText } from './orderCustomFields';
import { shownDebt } from './orderListQuery';

export interface OrderExportOptions {
  t: (key: string) => string;
  /** `order_single_inventory`: one unit per order, shown in place of the item list. */
  singleInventory: boolean;
  /** The tenant hires vehicles: the single unit is named by brand and plate. */
  cars: boolean;
  customFields: CustomFieldDefinition[];
}

export interface ExportTable {
  columns: [key: string, title: string][];
  rows: Record<string, unknown>[];
}

const ITEM_SEPARATOR = ',   ';
const moment = (value: string | null | undefined) => formatDate(value, 'DD.MM.YYYY HH:mm');
const amount = (value: unknown) => new ExportAmount(moneyText(value));

/** The rows and column titles the order list hands to the table export. */
export function orderExportTable(orders: Order[], options: OrderExportOptions): ExportTable {
  const { t, singleInventory, cars, customFields } = options;
  const columns: [string, string][] = [
    ['id', '№'],
    ['client_name', t('orders.export.client_name')],
    ['client_phone', t('orders.export.client_phone')],
    ...(singleInventory && cars ? [['car', t('orders.export.car')] as [string, string]] : []),
    ['status', t('orders.table.status')],
    ['rent_start', t('orders.export.rent_start')],
    ['rent_fact_start', t('orders.export.rent_fact_start')],
    ['rent_end', t('orders.export.rent_end')],
    ['rent_fact_end', t('orders.export.rent_fact_end')],
    ['price', t('orders.card.sum_title')],
    ['price_discount', t('orders.table.rent_price')],
    ['paid_amount', t('orders.list.pay_amount')],
    ['debt', t('orders.table.debt')],
    ['created_at', t('orders.export.created_at')],
    ...(singleInventory ? [] : [['items', t('orders.export.items')] as [string, string]]),
    ...customFields.map((field) => [`extra_${field.name}`, field.label || field.name] as [string, string]),
  ];
  const rows = orders.map((order) => {
    const client = listClient(order);
    const items = order.inventories ?? [];
    const first = items[0];
    const status = order.deleted ? ARCHIVED_LABEL : ORDER_STATUS_META[order.status]?.label;
    return {
      id: order.id,
      client_name: client?.name ?? '',
      client_phone: client?.phone ?? '',
      car: first ? [first.inventory_name, first.inventory_car_number].filter(Boolean).join(' ') : '',
      status: status ? t(status) : String(order.status),
      rent_start: moment(order.rent_start),
      rent_fact_start: moment(order.rent_fact_start),
      rent_end: moment(order.rent_end),
      rent_fact_end: moment(order.rent_fact_end),
      price: amount(order.price),
      price_discount: amount(order.price_discount),
      paid_amount: amount(order.paid_amount),
      debt: new ExportAmount(shownDebt(order)),
      created_at: moment(order.created_at),
      items: items.map((item) => `${item.inventory_name ?? ''}${item.inventory_unique_id ? ` (${item.inventory_unique_id})` : ''}`).join(ITEM_SEPARATOR),
      ...Object.fromEntries(customFields.map((field) => [`extra_${field.name}`, customValueText(field, order.extra?.[field.name], t)])),
    };
  });
  return { columns, rows };
}
