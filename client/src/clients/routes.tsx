import type { RouteObject } from 'react-router-dom';
import { NumericIdGuard } from '../routers/guards/NumericIdGuard';
import { lazyElement, page, redirect, screen, tabs } from '../routers/utils/routeBuilders';

const ClientListPage = screen(() => import('./components/ClientListPage'));
const ClientFormPage = screen(() => import('./components/ClientFormPage'));
const ClientPage = screen(() => import('./components/ClientPage'));
const BonusesTab = screen(() => import('./components/BonusesTab'));
const ClientRentsTab = screen(() => import('./components/ClientRentsTab'));
const ConditionsTab = screen(() => import('./components/ConditionsTab'));
const ConditionTemplatesPage = screen(() => import('./components/ConditionTemplatesPage'));
const RatingsSettingsPage = screen(() => import('./components/RatingsSettingsPage'));
const AttractionMethodsSettingsPage = screen(() => import('./components/AttractionMethodsSettingsPage'));

const guarded = (element: JSX.Element) => (
  <NumericIdGuard param="clientId" redirect="/clients">
    {element}
  </NumericIdGuard>
);

/** The clients section; tabs of other sections' data stay placeholders until those land. */
export const clientRoutes: RouteObject[] = [
  { path: 'clients', element: lazyElement(ClientListPage) },
  page('clients/balance'),
  { path: 'clients/conditions', element: lazyElement(ConditionTemplatesPage) },
  { path: 'clients/add', element: lazyElement(ClientFormPage) },
  { path: 'clients/:clientId/edit', element: guarded(lazyElement(ClientFormPage)) },
  {
    path: 'clients/:clientId',
    element: guarded(lazyElement(ClientPage)),
    children: [
      ...tabs(
        [
          { path: 'rents', element: lazyElement(ClientRentsTab) },
          'info',
          { path: 'conditions', element: lazyElement(ConditionsTab) },
          'penalty', 'documents', 'driver-data', 'debts', 'calls',
          { path: 'bonuses', element: lazyElement(BonusesTab) },
          'wallet', 'attachments', 'comments',
        ],
        'rents',
      ),
      { path: 'notes', element: redirect('../comments') },
    ],
  },
];

export const clientRatingsSettings: RouteObject = { path: 'clients-rating', element: lazyElement(RatingsSettingsPage) };
export const attractionMethodsSettings: RouteObject = { path: 'attraction-methods', element: lazyElement(AttractionMethodsSettingsPage) };
