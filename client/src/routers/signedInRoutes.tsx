import type { RouteObject } from 'react-router-dom';
import { attractionMethodsSettings, clientRatingsSettings, clientRoutes } from '../clients/routes';
import { IndexRedirect } from '../app/components/IndexRedirect';
import { SectionTabs } from './components/SectionTabs';
import { FinanceModuleGuard } from './guards/FinanceModuleGuard';
import { NumericIdGuard } from './guards/NumericIdGuard';
import { ShopAccessGuard } from './guards/ShopAccessGuard';
import { NarrowOnlyGuard, WideOnlyGuard } from './guards/WindowWidthGuards';
import { idPage, lazyElement, page, placeholder, redirect, screen, section, tabs } from './utils/routeBuilders';
import { CatalogScreens as C } from '../catalog/catalogScreens';
import { StocktakingGuard } from '../catalog/stocktaking/components/StocktakingGuard';
import { StocktakingScreens as ST } from '../catalog/stocktaking/components/stocktakingScreens';

const HomePage = screen(() => import('../app/components/HomePage').then((m) => ({ default: m.HomePage })));
const LanguagePage = screen(() => import('../app/components/LanguagePage'));
const CustomFieldsPage = screen(() => import('../app/components/CustomFieldsPage'));
const IntegrationsPage = screen(() => import('../app/components/IntegrationsPage'));
const QuickAccessPicker = screen(() => import('../shared/layout/QuickAccessPicker'));

const SETTINGS_PAGES: (string | RouteObject)[] = [
  'main', 'rent', 'labels', 'inventory-state', 'order-status', 'bonuses', 'wallet-design', 'managers', 'wazzup', 'advanced',
  'layout', 'rental-points', 'period', 'promotions', clientRatingsSettings, 'categories', 'payment-types', attractionMethodsSettings,
  'users', 'sublease', 'roles',
];
const CUSTOM_FIELD_KINDS = ['inventory_group', 'inventory_set', 'service', 'category', 'inventory', 'client', 'rental_point', 'order', 'funnel_lead'];
const MODULE_PAGES = [
  'sign', 'gps', 'finance', 'wazzup', 'funnel', 'egov-debtors', 'blacklist', 'shop', 'sms', 'workshop', 'sto', 'delivery',
  'metrics', 'inventorization', 'kaspi_payments', 'kaspi-pay', 'wialon', 'yandex_fleet', 'smart-pos',
];
const ORDER_LIST_TABS = ['all', 'requests', 'reserved', 'inrent', 'completed', 'expired', 'debtor', 'canceled', 'deleted'];

const narrowOnly = (path: string, finance = false): RouteObject => ({
  path,
  element: (
    <NarrowOnlyGuard>{finance ? <FinanceModuleGuard>{placeholder()}</FinanceModuleGuard> : placeholder()}</NarrowOnlyGuard>
  ),
});

const OrderListScreen = screen(() => import('../rentals/orders/components/OrderListScreen'));
const OrderScreen = screen(() => import('../rentals/orders/components/OrderScreen'));
const InspectionRoute = screen(() => import('../rentals/lifecycle/components/InspectionRoute'));

// The order screen draws its own panes; its sub-paths keep their guards and redirects.
const orderCard: RouteObject = {
  path: ':id',
  element: <NumericIdGuard param="id" redirect="/orders/all">{lazyElement(OrderScreen)}</NumericIdGuard>,
  children: [
    ...['groups', 'inventories', 'sets', 'services', 'sales', 'info', 'rent', 'documents'].map((path) => ({ path, element: null })),
    // With `type` in the query it is the inspection before an issue or return (phones).
    { path: 'inventorization', element: lazyElement(InspectionRoute) },
    { path: 'payment', element: null, children: [{ path: '*', element: redirect('..') }] },
    narrowOnly('inventorization/add'),
    narrowOnly('payments/add'),
    narrowOnly('history'),
    narrowOnly('deposits/add'),
    narrowOnly('finance/add', true),
    // A splat resolves from the card's own path, so "." is the card (".." would be the order list).
    { path: '*', element: redirect('.') },
  ],
};

/** A catalogue screen behind the numeric id guard. */
const idScreen = (route: RouteObject, param: string, to: string, Screen: (typeof C)[keyof typeof C]): RouteObject => ({
  ...route,
  element: <NumericIdGuard param={param} redirect={to}>{lazyElement(Screen)}</NumericIdGuard>,
});
const screenAt = (path: string, Screen: (typeof C)[keyof typeof C]): RouteObject => ({ path, element: lazyElement(Screen) });

const STOCKTAKING_TABS = ['tasklist', 'history', 'report'];
// Stock-taking's tabs behind its module and permission; `unknownTo` sends other children to the checklist.
const stocktakingSection = (unknownTo?: string): RouteObject =>
  section('inventorization', tabs([screenAt('tasklist', ST.TasklistTab), screenAt('history', ST.HistoryTab), screenAt('report', ST.ReportTab)], 'tasklist', unknownTo), (
    <StocktakingGuard>
      <SectionTabs tabs={STOCKTAKING_TABS} />
    </StocktakingGuard>
  ));

const catalogue: RouteObject[] = [
  section('catalog', [
    ...tabs([screenAt('groups', C.GroupListPage), screenAt('inventory', C.InventoryListPage), screenAt('sets', C.SetListPage), screenAt('schedule', C.SchedulePage), screenAt('services', C.ServiceListPage), 'penalties']),
    section('maintenance', [{ index: true, element: placeholder() }, page('history')]),
    stocktakingSection(),
  ], lazyElement(C.CatalogShell)),
  section('archive', tabs(['inventory', 'group', 'set', 'service', 'client', 'category', 'rental_point', 'time_period', 'discount', 'payment_type', 'payment_account', 'payment_category', 'counterparty', 'warehouse'], 'inventory', '/archive/inventory')),
  screenAt('groups/add', C.GroupFormPage),
  idScreen(idPage('groups/:id/edit', 'id', '/catalog/groups'), 'id', '/catalog/groups', C.GroupFormPage),
  idScreen(idPage('groups/:id/inventories/add', 'id', '/catalog/groups'), 'id', '/catalog/groups', C.InventoryFormPage),
  idScreen(idPage('groups/:id', 'id', '/catalog/groups', tabs([screenAt('inventories', C.GroupInventoriesTab), 'attachments', screenAt('inventorization', ST.GroupHistoryTab), 'rents', screenAt('tarifs', C.GroupTariffsTab), 'documents', 'comments'], 'inventories')), 'id', '/catalog/groups', C.GroupPage),
  screenAt('inventories/add', C.InventoryFormPage),
  idScreen(idPage('inventories/:inventoryId/edit', 'inventoryId', '/catalog/inventory'), 'inventoryId', '/catalog/inventory', C.InventoryFormPage),
  idScreen(idPage('inventories/:inventoryId', 'inventoryId', '/catalog/inventory', [
    { index: true, element: placeholder() },
    ...tabs(['info', 'rents', screenAt('tariffs', C.InventoryTariffsTab), screenAt('tarifs', C.InventoryTariffsTab), 'penalty', 'depreciation', screenAt('inventorization', ST.UnitHistoryTab), 'images', screenAt('insurance', C.InventoryInsuranceTab), 'maintenance', 'workshop', screenAt('subleases', C.InventorySubleasesTab), 'documents', 'comments']),
  ]), 'inventoryId', '/catalog/inventory', C.InventoryPage),
  page('sets/add'),
  idPage('sets/:id/edit', 'id', '/catalog/sets'),
  idPage('sets/:id', 'id', '/catalog/sets', tabs(['sets', 'period', 'images', 'documents', 'comments'], 'sets')),
  page('services'),
  screenAt('services/add', C.ServiceFormPage),
  idScreen(idPage('services/:id/edit', 'id', '/services', [{ index: true, element: null }, ...tabs(['documents', 'comments'])]), 'id', '/catalog/services', C.ServiceFormPage),
];

const metrics = section('metrics', [
  { index: true, element: redirect('main') },
  section('main', tabs(['general', 'transactions', 'penalty', 'deposits', section('discount', tabs(['history', 'general'], 'history', '/metrics/main/discount/history'))], 'general', '/metrics/main/general')),
  section('clients', [{ index: true, element: placeholder() }, section('wallet', [{ index: true, element: placeholder() }, page('history')])]),
  section('inventory', tabs(['efficiency', section('depreciation', tabs(['category', 'group', 'inventory'], 'inventory', '/metrics/inventory/depreciation/inventory')), section('payback', tabs(['group', 'inventory'], 'inventory', '/metrics/inventory/payback/inventory'))], 'efficiency', '/metrics/inventory/efficiency')),
  section('managers', tabs(['salary', 'workshift'], 'salary', '/metrics/managers/salary')),
  page('services'),
  page('sublease'),
  section('finance', tabs(['journal', 'cash', 'pnl'], 'journal', '/metrics/finance/journal')),
  section('bonuses', tabs(['balance', 'history'], 'balance', '/metrics/bonuses/balance')),
  { path: '*', element: redirect('/metrics/main') },
]);

const finance: RouteObject = {
  path: 'finance',
  element: (
    <FinanceModuleGuard>
      <SectionTabs tabs={['main', 'accounts', 'metrics', 'settings']} />
    </FinanceModuleGuard>
  ),
  children: [
    ...tabs(['main', 'accounts'], 'main'),
    section('metrics', tabs(['cash', 'pnl'], 'cash')),
    section('settings', [
      ...tabs(['accounts', 'tags'], 'accounts'),
      { path: 'counterparty', element: redirect('expense') },
      page('counterparty/:variant'),
      { path: 'categories', element: redirect('expense') },
      page('categories/:variant'),
    ]),
    { path: '*', element: redirect('/finance/main') },
  ],
};

const shop: RouteObject = {
  path: 'shop',
  element: (
    <ShopAccessGuard>
      <SectionTabs tabs={['history', 'arrival', 'warehouses', 'counterparties', 'settings']} />
    </ShopAccessGuard>
  ),
  children: [
    ...tabs(['history', 'arrival', 'warehouses'], 'history'),
    section('counterparties', [
      { index: true, element: placeholder() },
      idPage(':organizationId', 'organizationId', '/shop/counterparties'),
      idPage(':organizationId/counterparty/:counterpartyId', ['organizationId', 'counterpartyId'], '/shop/counterparties'),
    ]),
    section('settings', tabs(['warehouse', 'organization', 'counterparty'], 'warehouse')),
  ],
};

const shopPages: RouteObject[] = ['shop/arrival-invoice-add', 'shop/arrival-without-invoice-add', 'shop/arrival-history/:arrivalId', 'shop/arrival-without-invoice-add/:arrivalId', 'shop/:id'].map(
  (path) => ({ path, element: <ShopAccessGuard>{placeholder()}</ShopAccessGuard> }),
);

const CATALOG_SETTINGS: Record<string, RouteObject> = {
  period: screenAt('period', C.TimePeriodsPage),
  'inventory-state': screenAt('inventory-state', C.InventoryStatesPage),
  categories: screenAt('categories', C.CategoriesPage),
};

const settings = section('settings', [
  ...tabs(SETTINGS_PAGES.map((page) => (typeof page === 'string' ? CATALOG_SETTINGS[page] ?? page : page)), 'main'),
  {
    path: 'custom-fields',
    element: lazyElement(CustomFieldsPage),
    children: [{ index: true, element: redirect('inventory_group') }, ...CUSTOM_FIELD_KINDS.map((kind) => ({ path: kind, element: null }))],
  },
  { path: '*', element: redirect('/settings/main') },
]);

const settingsPages: RouteObject[] = [
  page('settings/users/add'),
  idPage('settings/users/:id', 'id', '/settings/users'),
  page('settings/sublease/add'),
  idPage('settings/sublease/:id', 'id', '/settings/sublease'),
  page('settings/roles/add'),
  idPage('settings/roles/:id', 'id', '/settings/roles'),
];

const integrations: RouteObject[] = [
  { path: 'integrations', element: lazyElement(IntegrationsPage) },
  page('integrations/ringostat'),
  ...MODULE_PAGES.map((slug) => page(`integrations/${slug}`)),
  section('integrations/binotel', [{ index: true, element: placeholder() }, page('calls')]),
  section('integrations/widget', tabs(['products', 'categories', 'articles', 'events'], 'products')),
  page('integrations/:slug'),
  page('wazzup'),
  page('whatsapp'),
  page('sms-center'),
  page('sms-center/broadcast'),
  page('sms-center/broadcast/new'),
  idPage('sms-center/broadcast/:id', 'id', '/sms-center/broadcast'),
  page('sms-center/automatic-mailing'),
  section('site-builder', [
    ...tabs(['view', 'domain'], 'view'),
    section('content', tabs(['products', 'categories', 'companies'], 'products')),
  ]),
];

/** Every screen of the signed-in branch. */
export const signedInRoutes: RouteObject[] = [
  { index: true, element: <IndexRedirect /> },
  { path: 'dashboard', element: <WideOnlyGuard>{lazyElement(HomePage)}</WideOnlyGuard> },
  { path: 'home', element: lazyElement(HomePage) },
  page('tasks'),
  page('design-system'),
  page('notifications'),
  page('wialon'),
  page('geolocation'),
  idPage('geolocation/:deviceId/trips', 'deviceId', '/geolocation'),
  idPage('geolocation/:deviceId/trips/:tripId', ['deviceId', 'tripId'], '..'),
  idPage('maintenance-form/:inventoryId/add', 'inventoryId', '/maintenance'),
  idPage('maintenance-form/:inventoryId/edit/:maintenanceId', ['inventoryId', 'maintenanceId'], '/maintenance'),
  {
    path: 'orders',
    children: [{ path: '', element: lazyElement(OrderListScreen), children: [{ index: true, element: redirect('all') }, ...ORDER_LIST_TABS.map((path) => ({ path, element: null }))] }, page('mobile-more'), orderCard],
  },
  section('deliveries', tabs(['pending', 'inprocess', 'done'], 'pending')),
  idPage('orders/:orderId/deliveries/:id', ['orderId', 'id'], '/deliveries', [
    { index: true, element: placeholder() },
    ...tabs(['checkout', 'finish', 'photo_prove', 'delivery_finished']),
  ]),
  ...clientRoutes,
  ...catalogue,
  stocktakingSection('/inventorization/tasklist'),
  section('verification', [...tabs(['home', 'debtors'], 'home'), page('home/:iin')]),
  page('blacklist'),
  shop,
  ...shopPages,
  finance,
  metrics,
  page('sublease'),
  section('leads', [{ index: true, element: placeholder() }, idPage(':id', 'id', '/leads'), page('settings'), { path: 'tasks', element: redirect('/tasks') }]),
  section('workshop', tabs(['kanban', 'table'], 'kanban')),
  {
    path: 'workshop/:id',
    element: (
      <NumericIdGuard redirect="/workshop">
        <SectionTabs tabs={['kanban', 'table']} />
      </NumericIdGuard>
    ),
    children: tabs(['kanban', 'table'], 'kanban'),
  },
  section('documents', tabs(['sign', 'drafts', 'templates'], 'sign')),
  idPage('documents/sign/:id', 'id', '/documents/sign'),
  page('documents/templates/add'),
  idPage('documents/templates/:id', 'id', '/documents/templates'),
  page('documents/add'),
  idPage('documents/:id', 'id', '/documents'),
  settings,
  ...settingsPages,
  ...integrations,
  page('assistant'),
  page('assistant/:session_id'),
  page('chat'),
  page('support/*'),
  section('profile', [
    { index: true, element: placeholder() },
    ...tabs(['about', 'activity', { path: 'products', element: lazyElement(QuickAccessPicker) }, 'theme', 'notification']),
    { path: 'language', element: lazyElement(LanguagePage) },
  ]),
];
