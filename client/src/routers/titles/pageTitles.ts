/**
 * Route patterns that have a window and tab title. Each title is the translation
 * "page_title.<pattern>" (segments joined by "_", parameters without their colon);
 * "{{name}}" in it is replaced by that path parameter.
 */
export const TITLED_PATTERNS: readonly string[] = [
  'dashboard', 'welcome', 'navigation', 'notifications', 'help', 'wialon', 'design-system', 'sublease', 'orders',
  'orders/all', 'orders/requests', 'orders/reserved', 'orders/inrent', 'orders/completed', 'orders/expired',
  'orders/debtor', 'orders/canceled', 'orders/deleted', 'orders/:id', 'orders/:id/deposits/add',
  'orders/:id/finance/add', 'orders/:id/inventorization/add', 'orders/:id/payments/add',
  'orders/:orderId/deliveries/:id', 'deliveries', 'deliveries/pending', 'deliveries/inprocess', 'deliveries/done',
  'catalog', 'catalog/groups', 'catalog/inventory', 'catalog/sets', 'catalog/services', 'catalog/penalties',
  'catalog/schedule', 'catalog/maintenance', 'catalog/inventorization', 'groups/add', 'groups/:id',
  'groups/:id/edit', 'groups/:id/inventories/add', 'inventories/add', 'inventories/:inventoryId',
  'inventories/:inventoryId/edit', 'sets/add', 'sets/:id', 'sets/:id/edit', 'archive', 'archive/inventory',
  'archive/group', 'archive/set', 'archive/service', 'archive/client', 'archive/category', 'archive/rental_point',
  'archive/time_period', 'archive/discount', 'archive/payment_type', 'archive/payment_account',
  'archive/payment_category', 'archive/counterparty', 'archive/warehouse', 'clients', 'clients/balance',
  'clients/conditions', 'clients/add', 'clients/:clientId', 'clients/:clientId/edit', 'settings', 'settings/main',
  'settings/rent', 'settings/labels', 'settings/inventory-state', 'settings/order-status', 'settings/custom-fields',
  'settings/bonuses', 'settings/wallet-design', 'settings/managers', 'settings/wazzup', 'settings/advanced',
  'settings/layout', 'settings/rental-points', 'settings/period', 'settings/promotions', 'settings/clients-rating',
  'settings/categories', 'settings/payment-types', 'settings/attraction-methods', 'settings/users',
  'settings/sublease', 'settings/roles', 'settings/users/add', 'settings/users/:id', 'settings/sublease/add',
  'settings/sublease/:id', 'settings/roles/add', 'settings/roles/:id', 'invite/:token', 'metrics', 'metrics/main',
  'metrics/clients', 'metrics/clients/wallet', 'metrics/inventory', 'metrics/inventory/depreciation',
  'metrics/inventory/payback', 'metrics/managers', 'metrics/managers/salary', 'metrics/managers/workshift',
  'metrics/sublease', 'metrics/finance', 'metrics/bonuses', 'finance', 'finance/main', 'finance/accounts',
  'finance/metrics', 'finance/metrics/cash', 'finance/metrics/pnl', 'finance/settings', 'finance/settings/accounts',
  'finance/settings/tags', 'services', 'services/add', 'services/:id/edit', 'maintenance', 'maintenance/list',
  'maintenance/list/history', 'verification', 'verification/home', 'verification/debtors', 'blacklist', 'shop',
  'shop/arrival', 'shop/warehouses', 'shop/counterparties', 'shop/history', 'shop/settings', 'shop/:id', 'documents',
  'documents/sign', 'documents/sign/:id', 'documents/templates', 'documents/templates/add',
  'documents/templates/:id', 'documents/add', 'documents/:id', 'assistant', 'assistant/:session_id', 'support',
  'support/:session_id', 'profile', 'profile/notification', 'profile/theme', 'leads', 'tasks', 'workshop',
  'workshop/:id', 'inventorization', 'inventorization/tasklist', 'inventorization/history', 'inventorization/report',
  'integrations/binotel', 'integrations/binotel/calls', 'integrations/widget', 'integrations/widget/products',
  'integrations/widget/categories', 'integrations/widget/articles', 'integrations/widget/events', 'sms-center',
  'sms-center/broadcast', 'sms-center/broadcast/new', 'sms-center/broadcast/:id', 'site-builder/content',
  'site-builder/content/products', 'site-builder/content/categories', 'site-builder/content/companies',
  'geolocation', 'geolocation/:deviceId/trips', 'geolocation/:deviceId/trips/:tripId', 'mcp', 'mcp/consent',
];

/** "orders/:id/payments/add" → "page_title.orders_id_payments_add". */
export const titleKey = (pattern: string): string =>
  `page_title.${pattern.split('/').map((segment) => segment.replace(/^:/, '')).join('_')}`;
