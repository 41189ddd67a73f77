import './orders.css';
import './orderList.css';
import { Button, Input, Segmented, Select, Space, Tabs } from 'antd';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation, useNavigate, useSearchParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';
import { Pager } from '../../../shared/layout/Pager';
import { toast } from '../../../shared/services/toast';
import { ORDER_LIST_TABS, ORDERINGS, TAB_COUNT_KEY, TAB_LABEL, type OrderListTab } from '../constants/orderListTabs';
import { PAYMENT_STATUS_LABELS } from '../constants/orderStatuses';
import { useAgents } from '../hooks/useAgents';
import { useBarcodeScan } from '../hooks/useBarcodeScan';
import { useOrderList } from '../hooks/useOrderList';
import { orderServices } from '../services/orderServices';
import { newOrderRentalPoint } from '../utils/newOrderRentalPoint';
import { PaymentStatus, type Order } from '../types/Order';
import { gridOrders, mergeGridPage } from '../utils/gridPages';
import { orderIdFromBarcode } from '../utils/orderBarcode';
import { extraFilters } from '../utils/orderCustomFields';
import { defaultDateRange, orderingStorageKey, storedOrdering, tabQuery, tabSwitchSearch } from '../utils/orderListQuery';
import { OrderCard } from './OrderCard';
import { OrderListExport } from './OrderListExport';
import { OrderListFilters } from './OrderListFilters';
import { OrderListTable } from './OrderListTable';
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
  const { settings, profile, tenant, constants, isMobile, access, integrationMap, integrationConnectionMap } = useAppContext();
  const agents = useAgents();
  const agentNames = useMemo(() => new Map(agents.map((agent) => [agent.id, agent.name])), [agents]);
  const agentName = useCallback((id: number) => agentNames.get(id) ?? `#${id}`, [agentNames]);
  const customFields = useMemo(() => settings?.custom_fields?.order ?? [], [settings?.custom_fields]);
  const deliveries = isConnected(integrationMap, integrationConnectionMap, 'delivery');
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
    for (const key of ['search', 'start_at', 'end_at', 'rental_point', 'payment_status', ...(deliveries ? ['has_delivery'] : [])]) {
      const value = params.get(key);
      if (value) filters[key] = value;
    }
    return {
      page, pageSize, ...(ordering ? { ordering } : {}), ...filters, ...extraFilters(params, customFields), ...tabQuery(tab, !!settings?.order_merge_inrent_exceed),
    };
  }, [params, page, pageSize, ordering, tab, settings?.order_merge_inrent_exceed, deliveries, customFields]);

  const { list, loading, counts, amounts } = useOrderList(query, () => setFilter({ page: null }));
  const visibleTabs = ORDER_LIST_TABS.filter((name) => {
    if (name === 'reserved') return settings?.reservation !== false || (counts?.reserve ?? 0) > 0;
    if (name === 'deleted') return !!profile?.is_superuser || access.hasModelPerm('orderrequest', 'delete');
    return true;
  });

  const createOrder = async () => {
    const order = await orderServices().orders.post({ rental_point: newOrderRentalPoint(profile, settings?.feature_point_clean) });
    navigate(`/orders/${order.id}`);
  };

  const open = (order: Order) => navigate(`/orders/${order.id}`);
  const screenRef = useRef<HTMLDivElement>(null);
  useBarcodeScan((code) => {
    const id = orderIdFromBarcode(code);
    if (id) navigate(`/orders/${id}`);
    else toast.warning(t('orders.barcode_not_order', { barcode: code }));
  }, screenRef);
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
    <div className="order-list" data-testid="order-list" ref={screenRef}>
      <Tabs
        activeKey={tab}
        onChange={(next) => navigate(`/orders/${next}?${tabSwitchSearch(params, next as OrderListTab, (path) => localStorage.getItem(orderingStorageKey(path)))}`)}
        items={visibleTabs.map((name) => ({
          key: name,
          label: <span data-testid={`order-tab-${name}`}>{t(TAB_LABEL[name])}{counts ? ` (${counts[TAB_COUNT_KEY[name]] ?? 0})` : ''}</span>,
        }))}
        tabBarExtraContent={<Button type="primary" data-testid="order-create" onClick={() => void createOrder()}>{t('orders.list.create')}</Button>}
      />
      <Space wrap style={{ marginBottom: 12 }}>
        <Input.Search allowClear placeholder={t('orders.list.search')} value={searchText} onChange={(event) => setSearchText(event.target.value)} style={{ width: 240 }} />
        <OrderListFilters
          params={params}
          setFilter={setFilter}
          rentalPoints={(constants?.RENTAL_POINTS ?? []) as { id: number; name?: string; deleted?: boolean }[]}
          deliveries={deliveries}
          tenantCreatedAt={tenant?.created_at}
          customFields={customFields}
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
        <OrderListExport query={query} count={list?.count ?? 0} customFields={customFields} />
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
        <OrderListTable orders={results} loading={loading} customFields={customFields} agentName={agentName} onOpen={open} />
      )}
      <Outlet />
      {shownView === 'table' ? <Pager page={page} pageSize={pageSize} count={list?.count ?? 0} narrow={isMobile} onChange={(nextPage, size) => setFilter({ page: String(nextPage), pageSize: String(size) })} /> : null}
    </div>
  );
}
