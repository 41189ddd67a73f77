import { InventoryTable } from './InventoryTable';

/** All units of the tenant. */
export default function InventoryListPage() {
  return <InventoryTable searchDelay={1000} />;
}
