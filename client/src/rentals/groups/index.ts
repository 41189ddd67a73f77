export { OrderGroupsSection } from './components/OrderGroupsSection';
export { UnitBarcodeInput } from './components/UnitBarcodeInput';
export type { PickerTab } from './utils/catalogPickerTabs';
