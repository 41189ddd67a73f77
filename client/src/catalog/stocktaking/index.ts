export { OrderInventorizationPanel } from './components/OrderInventorizationPanel';
export { StocktakingGuard } from './components/StocktakingGuard';
export { StocktakingScreens } from './components/stocktakingScreens';
