import type { SectionFlags } from '../../../services/core/settings/utils/sectionFlags';

export interface MenuItem {
  key: string;
  path: string;
  icon: string;
  label: string;
  /** Other path beginnings on which the item is shown as active. */
  alsoActiveOn?: string[];
}

export interface MenuSection {
  key: 'main' | 'modules' | 'services';
  items: MenuItem[];
}

export interface MenuContext {
  flags: SectionFlags;
  isTaxi: boolean;
  isMobileHost: boolean;
  /** The user is a sublessee and the tenant uses sublease. */
  sublessee: boolean;
  subleaseOnly: boolean;
}

/** The side menu's sections from the section flags; empty sections are dropped. */
export function menuSections({ flags, isTaxi, isMobileHost, sublessee, subleaseOnly }: MenuContext): MenuSection[] {
  const item = (shown: boolean, key: string, icon: string, label: string, path = key, extra: Partial<MenuItem> = {}) =>
    shown ? [{ key, path: `/${path}`, icon, label, ...extra }] : [];
  const sublease = item(sublessee, 'sublease', 'inventory_2', 'common.label.sublease');
  if (subleaseOnly) return sublease.length ? [{ key: 'services', items: sublease }] : [];
  const sections: MenuSection[] = [
    {
      key: 'main',
      items: [
        ...item(true, 'dashboard', 'home', 'common.label.home'),
        ...item(flags.ORDER, 'orders', 'list_alt', 'common.rent.plural'),
        ...item(flags.PRODUCT, 'catalog', isTaxi ? 'garage' : 'inventory_2', isTaxi ? 'common.label.garage' : 'common.label.catalog', 'catalog', {
          alsoActiveOn: ['/inventories', '/groups'],
        }),
        ...item(flags.CLIENT, 'clients', 'group', 'common.label.clients'),
        ...item(flags.METRICS, 'metrics', 'analytics', 'common.label.metrics'),
        ...item(flags.INTEGRATIONS && !isMobileHost, 'integrations', 'toys_and_games', 'aside.menu.integrations'),
      ],
    },
    {
      key: 'modules',
      items: [
        ...item(flags.TODO, 'tasks', 'checklist', 'todo.title'),
        ...item(flags.FUNNEL, 'leads', 'filter_alt', 'common.funnel'),
        ...item(flags.WORKSHOP, 'workshop', 'work_history', 'common.table.headers.workshop'),
        ...item(flags.SHOP, 'shop', 'store', 'common.table.headers.shop'),
        ...item(flags.EXPENSE, 'finance', 'receipt_long', 'mobile_menu.nav.finance'),
        ...item(flags.DELIVERY, 'deliveries', 'package_2', 'common.table.headers.delivery'),
        ...item(true, 'blacklist', 'person_alert', 'mobile_menu.check.tabs.blacklist'),
        ...item(true, 'verification', 'frame_person', 'mobile_menu.check.tabs.debtors'),
        ...item(flags.DOCUMENT_SIGN, 'documents', 'edit_document', 'common.label.documents'),
        ...item(flags.INTEGRATIONS_SMS, 'sms-center', 'sms', 'onboarding.tags.sms'),
      ],
    },
    {
      key: 'services',
      items: [
        ...item(flags.INTEGRATIONS_GRS, 'geolocation', 'map', 'aside.menu.gps'),
        ...item(flags.INTEGRATIONS_WIALON, 'wialon', 'map', 'Wialon'),
        ...item(flags.INTEGRATIONS_WAZZUP, 'wazzup', 'forum', 'Wazzup'),
        ...item(flags.INTEGRATIONS_WIDGET, 'widget', 'widgets', 'aside.menu.widget', 'integrations/widget'),
        ...item(flags.INTEGRATIONS_RINGOSTAT, 'ringostat', 'call', 'aside.menu.ringostat', 'integrations/ringostat'),
        ...item(flags.INTEGRATIONS_BINOTEL, 'binotel', 'call', 'aside.menu.binotel', 'integrations/binotel'),
        ...item(flags.INTEGRATIONS_MY_WEBSITE, 'site-builder', 'language', 'aside.menu.site_builder'),
        ...sublease,
      ],
    },
  ];
  return sections.filter((section) => section.items.length);
}

/** Whether a menu item is the current one. */
export function isMenuItemActive(item: MenuItem, pathname: string): boolean {
  return [item.path, ...(item.alsoActiveOn ?? [])].some((path) => pathname === path || pathname.startsWith(`${path}/`));
}
