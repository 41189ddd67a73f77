import { useGroup } from './GroupContext';
import { TariffsTab } from '../tariffs/TariffsTab';
import { InventoryGroupType } from '../../types/InventoryGroup';

export default function GroupTariffsTab() {
  const group = useGroup();
  if (!group) return null;
  return <TariffsTab owner={{ kind: 'group', id: group.id, saleable: group.type === InventoryGroupType.SELL }} />;
}
