export { OrderGroupsSection } from './components/OrderGroupsSection';
export type { PickerTab } from './utils/catalogPickerTabs';
