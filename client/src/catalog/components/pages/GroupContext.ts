import { createContext, useContext } from 'react';
import type { InventoryGroup } from '../../types/InventoryGroup';

export const GroupContext = createContext<InventoryGroup | null>(null);

/** The product of the product page the tab is shown in. */
export const useGroup = () => useContext(GroupContext);
