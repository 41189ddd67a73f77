export * from './types/InventorySet';
export { SetService, setService } from './services/SetService';
export { availabilityBadge, exportedAvailability, setAvailability, setPriceTotal, setsInRent } from './utils/setAvailability';
export { SetList, type SetListProps } from './components/SetList';
