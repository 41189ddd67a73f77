// Every built screen and dialog of the program, one row each. A new screen joins the sweep by
// adding its row here (the side menu's entries are swept on their own, see the test).
//
// A row:
//   name    what the report calls it
//   path    the address to open in the active tab; a function of the demo records (demo.mjs)
//   ready   what shows once the screen is there (a selector inside the active tab)
//   steps   clicks that open a dialog, menu or screen: [{ click, ready, button }] (selectors
//           over the whole window, since dialogs and menus are drawn outside the tab)
//   opensDialog  the steps open a dialog or menu (else any dialog that shows is a fault)
//   rows    a selector that must match at least once: the screen lists demo data (or a
//           function of the demo records answering one, or nothing where the demo has none)
//   allow   words that are genuine on this screen only (see textChecks.mjs for the shared ones)
//   expect  { notFound: true } where the 404 page is the screen under test
import { LANGUAGE_NAMES, wordsOf } from './lib/textChecks.mjs';

const id = (testId) => `[data-testid="${testId}"]`;
const ORDER_LIST_TABS = ['all', 'requests', 'reserved', 'inrent', 'completed', 'expired', 'debtor', 'canceled', 'deleted'];
const ORDER_PANES = ['groups', 'inventories', 'sets', 'services', 'sales', 'info', 'rent', 'documents', 'payment'];
// One screen draws the custom fields of every kind; three kinds stand for the rest.
const CUSTOM_FIELD_KINDS = ['inventory_group', 'client', 'order'];
const TABLE_ROWS = '.ant-table-row';
// The list tabs that show the orders of one status (REQUEST 0, RESERVED 1, INRENT 2, CANCELED 3, COMPLETED 4, DEBTOR 5).
const STATUS_OF_TAB = { requests: 0, reserved: 1, inrent: 2, canceled: 3, completed: 4, debtor: 5 };

const orderScreen = (demo) => `/orders/${demo.order.id}`;
// Dialogs whose own test id the dialog component does not put on the page are known by being open.
const MODAL = '.ant-modal-wrap:not([style*="display: none"]) .ant-modal';
// The catalogue's statistics tiles carry fixed Russian labels in every language.
const TILES = [...wordsOf(['Кол-во Свободно Забронировано В аренде Неисправно На ремонте На складе', 'В гараже На линий Cломано'])];
const newOrder = (name) => ({ name, path: '/orders/all', ready: id('order-list'), steps: [{ click: id('order-create'), ready: id('order-screen') }] });
const dialog = (name, path, click, ready, extra = {}) => ({ name, path, ready: extra.screen ?? null, steps: [{ click, ready }], opensDialog: true, ...extra });

export const SCREENS = [
  // shell
  { name: 'home', path: '/dashboard', ready: id('home') },
  { name: 'not found page', path: '/no/such/page', ready: id('not-found'), expect: { notFound: true } },
  dialog('account menu', '/dashboard', id('account-menu'), '.ant-dropdown:not(.ant-dropdown-hidden)'),
  dialog('company switch', '/dashboard', id('tenant-switch'), `.ant-dropdown:not(.ant-dropdown-hidden), .ant-popover:not(.ant-popover-hidden), ${MODAL}`),
  { name: 'tab menu', path: '/dashboard', ready: id('home'), opensDialog: true, steps: [{ click: '.tab-bar-tab.active', event: 'contextmenu', ready: '.ant-dropdown:not(.ant-dropdown-hidden)' }] },
  { name: 'profile: language', path: '/profile/language', ready: id('language-page'), allow: LANGUAGE_NAMES },
  { name: 'profile: quick access', path: '/profile/products', ready: id('quick-access') },
  { name: 'integrations', path: '/integrations', ready: id('integrations') },
  dialog('integrations: connect a module', '/integrations', `${id('integrations')} .ant-list-item button`, id('module-connect'), { screen: id('integrations') }),

  // orders
  ...ORDER_LIST_TABS.map((tab) => ({
    name: `orders: ${tab}`, path: `/orders/${tab}`, ready: id('order-list'),
    rows: (demo) => (tab === 'all' || demo.orderStatuses.has(STATUS_OF_TAB[tab]) ? `${id('order-table')} ${TABLE_ROWS}` : undefined),
  })),
  dialog('orders: columns', '/orders/all', id('order-columns'), id('order-columns-menu'), { screen: id('order-list') }),
  dialog('orders: totals', '/orders/all', id('order-list-totals-button'), id('order-list-totals'), { screen: id('order-list') }),
  { name: 'order card', path: orderScreen, ready: id('order-screen'), rows: `${id('order-line')}, ${id('order-group')}` },
  ...ORDER_PANES.map((pane) => ({ name: `order card: ${pane}`, path: (demo) => `${orderScreen(demo)}/${pane}`, ready: id('order-screen') })),
  newOrder('order: new'),
  dialog('order: unit picker', orderScreen, id('order-add-unit'), id('unit-picker'), { screen: id('order-screen') }),
  dialog('order: catalogue picker', orderScreen, id('order-add-group'), `${id('catalogue-picker-tabs')}, ${id('catalogue-picker-preparing')}`, { screen: id('order-screen') }),
  dialog('order: set picker', orderScreen, id('order-add-set'), MODAL, { screen: id('order-screen') }),
  dialog('order: service picker', orderScreen, id('order-add-service'), id('service-picker-search'), { screen: id('order-screen') }),
  dialog('order: discount rows', orderScreen, id('discount-rows-open'), id('discount-rows-dialog'), { screen: id('order-screen') }),
  { name: 'order: penalties', path: orderScreen, ready: id('order-penalty-panel') },
  dialog('order: new penalty', orderScreen, id('penalty-add'), id('penalty-dialog'), { screen: id('order-penalty-panel') }),
  dialog('order: rental settings', orderScreen, id('order-settings-open'), id('rental-settings-dialog'), { screen: id('order-screen') }),
  { name: 'order: action bar', path: orderScreen, ready: id('order-action-bar') },
  // A new order is a request: it can always be cancelled or archived, and nothing is sent until confirmed.
  { ...newOrder('order: cancel'), steps: [...newOrder().steps, { click: id('order-action-cancel'), ready: id('order-cancel-dialog') }], opensDialog: true },
  { ...newOrder('order: archive'), steps: [...newOrder().steps, { click: id('order-action-archive'), ready: '.ant-modal-confirm' }], opensDialog: true },
  // The phone inspection with no lines to inspect answers with its notice (it reads only the open order).
  { name: 'order: inspection page', path: (demo) => `${orderScreen(demo)}/inventorization?type=rent&ids=0&action=start`, ready: id('order-screen'), rows: id('inspection-invalid'), opensDialog: true },
  // A new order has no client yet: the client block offers the search and a new client.
  { ...newOrder('order: new client'), steps: [...newOrder().steps, { click: id('order-client-create'), ready: id('order-client-create-dialog') }], opensDialog: true },
  { ...newOrder('order: client search'), steps: [...newOrder().steps, { click: id('order-client-picker'), ready: '.ant-select-dropdown:not(.ant-select-dropdown-hidden)' }], opensDialog: true },

  // clients
  { name: 'clients', path: '/clients', ready: id('clients-list'), rows: TABLE_ROWS },
  dialog('clients: import', '/clients', id('clients-import'), id('client-import'), { screen: id('clients-list') }),
  { name: 'clients: condition templates', path: '/clients/conditions', ready: id('condition-templates') },
  { name: 'client: new', path: '/clients/add', ready: id('client-form') },
  { name: 'client: edit', path: (demo) => `/clients/${demo.client.id}/edit`, ready: id('client-form') },
  { name: 'client: rentals', path: (demo) => `/clients/${demo.client.id}/rents`, ready: id('client-page'), rows: TABLE_ROWS },
  { name: 'client: conditions', path: (demo) => `/clients/${demo.client.id}/conditions`, ready: id('client-conditions') },
  { name: 'client: bonuses', path: (demo) => `/clients/${demo.bonusClient.id}/bonuses`, ready: id('client-bonuses'), rows: TABLE_ROWS },
  dialog('client: bonus entry', (demo) => `/clients/${demo.bonusClient.id}/bonuses`, id('bonus-add'), MODAL, { screen: id('client-bonuses') }),
  { name: 'client: info', path: (demo) => `/clients/${demo.client.id}/info`, ready: id('client-page') },

  // catalogue
  { name: 'catalogue: products', path: '/catalog/groups', ready: id('group-list'), rows: TABLE_ROWS, allow: TILES },
  { name: 'catalogue: units', path: '/catalog/inventory', ready: id('inventory-list'), rows: TABLE_ROWS, allow: TILES },
  { name: 'catalogue: sets', path: '/catalog/sets', ready: id('set-list'), rows: TABLE_ROWS },
  { name: 'catalogue: schedule', path: '/catalog/schedule', ready: id('schedule-page'), rows: id('schedule-row') },
  { name: 'catalogue: services', path: '/catalog/services', ready: id('service-list'), rows: TABLE_ROWS },
  dialog('catalogue: add menu', '/catalog/groups', id('catalog-add'), `.ant-dropdown:not(.ant-dropdown-hidden), ${MODAL}`, { screen: id('group-list'), allow: TILES }),
  { name: 'product: new', path: '/groups/add', ready: id('group-form') },
  { name: 'product: units', path: (demo) => `/groups/${demo.group.id}/inventories`, ready: id('group-page'), rows: TABLE_ROWS, allow: TILES },
  { name: 'product: tariffs', path: (demo) => `/groups/${demo.group.id}/tarifs`, ready: id('group-page'), rows: `${id('tariff-row')}, ${TABLE_ROWS}`, allow: TILES },
  dialog('product: new tariff', (demo) => `/groups/${demo.group.id}/tarifs`, id('tariff-add'), id('tariff-dialog'), { screen: id('group-page'), allow: TILES }),
  { name: 'product: edit', path: (demo) => `/groups/${demo.group.id}/edit`, ready: id('group-form') },
  { name: 'product: new unit', path: (demo) => `/groups/${demo.group.id}/inventories/add`, ready: id('inventory-form') },
  { name: 'unit: new', path: '/inventories/add', ready: id('inventory-form') },
  { name: 'unit: edit', path: (demo) => `/inventories/${demo.unit.id}/edit`, ready: id('inventory-form') },
  { name: 'unit: tariffs', path: (demo) => `/inventories/${demo.unit.id}/tariffs`, ready: id('inventory-page') },
  { name: 'unit: insurance', path: (demo) => `/inventories/${demo.unit.id}/insurance`, ready: id('insurance-tab') },
  { name: 'unit: subleases', path: (demo) => `/inventories/${demo.unit.id}/subleases`, ready: id('subleases-tab') },
  // stock-taking: the guard's notice stands in where the demo tenant lacks the module or the routes
  ...['tasklist', 'history', 'report'].map((tab) => ({ name: `stock-taking: ${tab}`, path: `/catalog/inventorization/${tab}`, ready: `${id(`stocktaking-${tab}`)}, ${id('stocktaking-unavailable')}` })),
  { name: 'unit: stock-taking', path: (demo) => `/inventories/${demo.unit.id}/inventorization`, ready: `${id('unit-stocktaking')}, ${id('stocktaking-unavailable')}` },
  { name: 'product: stock-taking', path: (demo) => `/groups/${demo.group.id}/inventorization`, ready: `${id('group-stocktaking')}, ${id('stocktaking-unavailable')}`, allow: TILES },
  { name: 'service: new', path: '/services/add', ready: id('service-form') },
  { name: 'service: edit', path: (demo) => `/services/${demo.service.id}/edit`, ready: id('service-form') },

  // settings
  { name: 'settings: periods', path: '/settings/period', ready: id('periods-page'), rows: TABLE_ROWS },
  dialog('settings: new period', '/settings/period', id('period-add'), MODAL, { screen: id('periods-page') }),
  { name: 'settings: unit states', path: '/settings/inventory-state', ready: id('states-page') },
  dialog('settings: new unit state', '/settings/inventory-state', id('state-add'), MODAL, { screen: id('states-page') }),
  { name: 'settings: categories', path: '/settings/categories', ready: id('categories-page'), rows: `${id('categories-page')} .ant-card-body .ant-btn-dangerous` },
  { name: 'settings: client ratings', path: '/settings/clients-rating', ready: id('ratings-settings') },
  { name: 'settings: attraction methods', path: '/settings/attraction-methods', ready: id('attraction-settings') },
  ...CUSTOM_FIELD_KINDS.map((kind) => ({ name: `settings: custom fields of ${kind}`, path: `/settings/custom-fields/${kind}`, ready: id('custom-fields') })),
];

/** The screens a signed-out user sees (swept before signing in, and after signing out). */
export const PUBLIC_SCREENS = [
  { name: 'sign in', path: '/auth', ready: id('sign-in') },
  dialog('sign in: demo request', '/auth', '.auth-links .ant-space-item:last-child button', id('demo-request'), { screen: id('sign-in') }),
  { name: 'register', path: '/auth/register', ready: id('register') },
  { name: 'register by e-mail', path: '/auth/register/email', ready: id('register-email') },
  { name: 'reset password', path: '/auth/reset-password', ready: id('reset-password') },
  { name: 'invitation with an unknown token', path: '/invite/no-such-token', ready: `${id('invite-status')}, ${id('invite')}` },
];

/** A row's address for the demo records at hand. */
export const pathOf = (row, demo) => (typeof row.path === 'function' ? row.path(demo) : row.path);
