export { ServicePicker } from './components/ServicePicker';
export { serviceCatalog, ServiceCatalogResource } from './services/ServiceCatalogResource';
export type { Service, ServiceTariff } from './types/Service';
export { editorTariffLabel, tariffPeriodName } from './utils/tariffLabels';
