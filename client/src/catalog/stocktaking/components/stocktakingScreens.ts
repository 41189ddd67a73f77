import { screen } from '../../../routers/utils/routeBuilders';

/** Stock-taking's screens, loaded on first use. */
export const StocktakingScreens = {
  TasklistTab: screen(() => import('./TasklistTab')),
  HistoryTab: screen(() => import('./HistoryTab')),
  ReportTab: screen(() => import('./ReportTab')),
  UnitHistoryTab: screen(() => import('./UnitHistoryTab')),
  GroupHistoryTab: screen(() => import('./GroupHistoryTab')),
};
