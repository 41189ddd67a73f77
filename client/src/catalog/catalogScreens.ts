import { screen } from '../routers/utils/routeBuilders';

/** The catalogue's screens, loaded on first use. */
export const CatalogScreens = {
  CatalogShell: screen(() => import('./components/shell/CatalogShell')),
  GroupListPage: screen(() => import('./components/lists/GroupListPage')),
  InventoryListPage: screen(() => import('./components/lists/InventoryListPage')),
  SchedulePage: screen(() => import('./components/schedule/SchedulePage')),
  SetListPage: screen(() => import('./sets/components/SetListPage')),
  GroupFormPage: screen(() => import('./components/forms/GroupFormPage')),
  GroupPage: screen(() => import('./components/pages/GroupPage')),
  GroupInventoriesTab: screen(() => import('./components/pages/GroupInventoriesTab')),
  GroupTariffsTab: screen(() => import('./components/pages/GroupTariffsTab')),
  InventoryFormPage: screen(() => import('./components/forms/InventoryFormPage')),
  InventoryPage: screen(() => import('./components/pages/InventoryPage')),
  InventoryTariffsTab: screen(() => import('./components/pages/InventoryTariffsTab')),
  InventoryInsuranceTab: screen(() => import('./components/pages/InventoryInsuranceTab')),
  InventorySubleasesTab: screen(() => import('./components/pages/InventorySubleasesTab')),
  TimePeriodsPage: screen(() => import('./components/settings/TimePeriodsPage')),
  InventoryStatesPage: screen(() => import('./components/settings/InventoryStatesPage')),
  CategoriesPage: screen(() => import('./components/settings/CategoriesPage')),
  ServiceListPage: screen(() => import('./serviceCatalog/components/ServiceListPage')),
  ServiceFormPage: screen(() => import('./serviceCatalog/components/ServiceFormPage')),
};
