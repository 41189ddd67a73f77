import './orders.css';
import { Button, DatePicker, Input, Segmented, Select, Space, Table, Tabs } from 'antd';
import dayjs from 'dayjs';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation, useNavigate, useSearchParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate, formatMoney } from '../../../services/core/formats';
import { Pager } from '../../../shared/layout/Pager';
import { ORDER_LIST_TABS, ORDERINGS, TAB_COUNT_KEY, TAB_LABEL, type OrderListTab } from '../constants/orderListTabs';
import { PAYMENT_STATUS_LABELS } from '../constants/orderStatuses';
import { useAgents } from '../hooks/useAgents';
import { useOrderList } from '../hooks/useOrderList';
import { orderServices } from '../services/orderServices';
import { PaymentStatus, type Order } from '../types/Order';
import { gridOrders, mergeGridPage } from '../utils/gridPages';
import { defaultDateRange, orderingStorageKey, shownDebt, storedOrdering, tabQuery } from '../utils/orderListQuery';
import { OrderCard } from './OrderCard';
import { OrderClientCell } from './OrderClientCell';
import { OrderStatusBadge } from './OrderStatusBadge';
import { OrderTotalsPopover } from './OrderTotalsPopover';

const VIEW_KEY = 'order-view';
const SEARCH_DELAY_MS = 500;
type View = 'grid' | 'table';

/** The order list: one tab per status, filters mirrored in the address, totals and two views. */
export default function OrderListScreen() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const [params, setParams] = useSearchParams();
  const { settings, profile, isMobile, access } = useAppContext();
  const agents = useAgents();
  const agentName = useMemo(() => new Map(agents.map((agent) => [agent.id, agent.name])), [agents]);
  const tab = (ORDER_LIST_TABS.find((name) => pathname.replace(/\/$/, '').endsWith(`/${name}`)) ?? 'all') as OrderListTab;
  const [view, setView] = useState<View>(() => (localStorage.getItem(VIEW_KEY) === 'grid' ? 'grid' : 'table'));
  const [searchText, setSearchText] = useState(params.get('search') ?? '');

  // The first visit takes the tenant's default date range.
  useEffect(() => {
    if (params.has('start_at') || params.has('end_at') || params.has('all_time')) return;
    const range = defaultDateRange(settings?.order_default_filter);
    if (range.start_at) setParams((current) => ({ ...Object.fromEntries(current), ...range }), { replace: true });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [settings?.order_default_filter]);

  const setFilter = useCallback((changes: Record<string, string | null>) => {
    setParams((current) => {
      const next = Object.fromEntries(current);
      for (const [key, value] of Object.entries(changes)) {
        if (value === null || value === '') delete next[key];
        else next[key] = value;
      }
      if (!('page' in changes)) delete next.page;
      return next;
    });
  }, [setParams]);

  useEffect(() => {
    const timer = setTimeout(() => {
      if ((params.get('search') ?? '') !== searchText) setFilter({ search: searchText });
    }, SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [searchText, params, setFilter]);

  const storedOrder = tab === 'requests' ? null : storedOrdering(localStorage.getItem(orderingStorageKey(pathname)));
  const ordering = storedOrdering(params.get('ordering')) ?? storedOrder;
  const page = Number(params.get('page')) || 1;
  const pageSize = Number(params.get('pageSize')) || 10;
  const query = useMemo(() => {
    const filters: Record<string, unknown> = {};
    for (const key of ['search', 'start_at', 'end_at', 'rental_point', 'payment_status']) {
      const value = params.get(key);
      if (value) filters[key] = value;
    }
    return { page, pageSize, ...(ordering ? { ordering } : {}), ...filters, ...tabQuery(tab, !!settings?.order_merge_inrent_exceed) };
  }, [params, page, pageSize, ordering, tab, settings?.order_merge_inrent_exceed]);

  const { list, loading, counts, amounts } = useOrderList(query, () => setFilter({ page: null }));
  const visibleTabs = ORDER_LIST_TABS.filter((name) => {
    if (name === 'reserved') return settings?.reservation !== false || (counts?.reserve ?? 0) > 0;
    if (name === 'deleted') return !!profile?.is_superuser || access.hasModelPerm('orderrequest', 'delete');
    return true;
  });

  const createOrder = async () => {
    const order = await orderServices().orders.post({ rental_point: profile?.points?.[0] ?? null });
    navigate(`/orders/${order.id}`);
  };

  const open = (order: Order) => navigate(`/orders/${order.id}`);
  const results = list?.results ?? [];
  const [gridPages, setGridPages] = useState(new Map<number, Order[]>());
  useEffect(() => {
    if (!list) return;
    setGridPages((pages) => mergeGridPage(page === 1 ? new Map() : pages, page, list.results));
    // Pages are merged when a new answer arrives, not when the page number alone changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [list]);
  const shownView: View = isMobile ? 'grid' : view;

  return (
    <div className="order-list" data-testid="order-list">
      <Tabs
        activeKey={tab}
        onChange={(next) => navigate(`/orders/${next}?${params.toString()}`)}
        items={visibleTabs.map((name) => ({
          key: name,
          label: <span data-testid={`order-tab-${name}`}>{t(TAB_LABEL[name])}{counts ? ` (${counts[TAB_COUNT_KEY[name]] ?? 0})` : ''}</span>,
        }))}
        tabBarExtraContent={<Button type="primary" data-testid="order-create" onClick={() => void createOrder()}>{t('orders.list.create')}</Button>}
      />
      <Space wrap style={{ marginBottom: 12 }}>
        <Input.Search allowClear placeholder={t('orders.list.search')} value={searchText} onChange={(event) => setSearchText(event.target.value)} style={{ width: 240 }} />
        <DatePicker.RangePicker
          format="DD-MM-YYYY"
          value={params.get('start_at') && params.get('end_at') ? [dayjs(params.get('start_at')), dayjs(params.get('end_at'))] : null}
          onChange={(range) => {
            const [start, end] = range ?? [];
            setFilter(start && end ? { start_at: start.format('YYYY-MM-DD'), end_at: end.format('YYYY-MM-DD'), all_time: null } : { start_at: null, end_at: null, all_time: '1' });
          }}
        />
        <Select
          allowClear
          style={{ width: 180 }}
          placeholder={t('orders.list.payment_status')}
          value={params.get('payment_status') ? Number(params.get('payment_status')) : undefined}
          options={[PaymentStatus.PENDING, PaymentStatus.PAID, PaymentStatus.PARTLY_PAID].map((value) => ({ value, label: t(PAYMENT_STATUS_LABELS[value]) }))}
          onChange={(value?: number) => setFilter({ payment_status: value === undefined ? null : String(value) })}
        />
        <Select
          allowClear
          style={{ width: 200 }}
          placeholder={t('orders.list.ordering')}
          value={ordering ?? undefined}
          options={ORDERINGS.map((value) => ({ value, label: t(`orders.sort.${value.replace(/^-(.*)$/, '$1_desc')}`) }))}
          onChange={(value?: string) => {
            if (tab !== 'requests') {
              if (value) localStorage.setItem(orderingStorageKey(pathname), value);
              else localStorage.removeItem(orderingStorageKey(pathname));
            }
            setFilter({ ordering: value ?? null });
          }}
        />
        <OrderTotalsPopover amounts={amounts} showTax={!!settings?.tax} />
        {isMobile ? null : (
          <Segmented<View>
            value={view}
            options={[{ value: 'table', label: t('orders.list.view_table') }, { value: 'grid', label: t('orders.list.view_grid') }]}
            onChange={(next) => {
              setView(next);
              localStorage.setItem(VIEW_KEY, next);
            }}
          />
        )}
      </Space>
      {shownView === 'grid' ? (
        <>
          <div className="order-grid">{gridOrders(gridPages).map((order) => <OrderCard key={order.id} order={order} onOpen={() => open(order)} />)}</div>
          {list && page * pageSize < list.count ? (
            <Button block loading={loading} style={{ marginTop: 12 }} onClick={() => setFilter({ page: String(page + 1) })}>{t('orders.list.load_more')}</Button>
          ) : null}
        </>
      ) : (
        <Table<Order>
          data-testid="order-table"
          rowKey="id"
          size="small"
          loading={loading}
          dataSource={results}
          pagination={false}
          rowClassName={(order) => (order.deleted ? 'order-archived' : '')}
          onRow={(order) => ({ onClick: () => open(order), 'data-testid': `order-row-${order.id}` } as never)}
          columns={[
            { key: 'id', title: '№', render: (_, order) => order.id },
            { key: 'status', title: t('orders.table.status'), render: (_, order) => <OrderStatusBadge order={order} /> },
            ...(settings?.order_client !== false
              ? [{ key: 'client', title: t('common.table.headers.client'), render: (_: unknown, order: Order) => <OrderClientCell order={order} /> }]
              : []),
            {
              key: 'period',
              title: t('orders.table.period'),
              render: (_, order) => `${formatDate(order.rent_start)}${order.autorenewal && !order.rent_fact_end ? '' : ` – ${formatDate(order.rent_end)}`}`,
            },
            ...(settings?.order_agent
              ? [{
                  key: 'agent',
                  title: t('orders.table.agent'),
                  render: (_: unknown, order: Order) => {
                    const agent = order.referrals?.[0]?.agent;
                    return agent == null ? '' : agentName.get(agent) ?? `#${agent}`;
                  },
                }]
              : []),
            { key: 'price', title: t('orders.table.rent_price'), align: 'right', render: (_, order) => formatMoney(order.price_discount) },
            { key: 'payment', title: t('orders.table.payment_status'), render: (_, order) => (order.payment_status === undefined ? '' : t(PAYMENT_STATUS_LABELS[order.payment_status])) },
            { key: 'debt', title: t('orders.table.debt'), align: 'right', render: (_, order) => formatMoney(shownDebt(order)) },
            { key: 'penalty', title: t('orders.table.penalty'), align: 'right', render: (_, order) => formatMoney(order.penalty_amount) },
          ]}
        />
      )}
      <Outlet />
      {shownView === 'table' ? <Pager page={page} pageSize={pageSize} count={list?.count ?? 0} narrow={isMobile} onChange={(nextPage, size) => setFilter({ page: String(nextPage), pageSize: String(size) })} /> : null}
    </div>
  );
}
