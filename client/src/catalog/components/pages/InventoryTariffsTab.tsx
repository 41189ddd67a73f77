import { useParams } from 'react-router-dom';
import { TariffsTab } from '../tariffs/TariffsTab';

/** The unit's own (individual) tariffs. */
export default function InventoryTariffsTab() {
  const { inventoryId } = useParams();
  return <TariffsTab owner={{ kind: 'inventory', id: Number(inventoryId) }} />;
}
