import type { ReactNode } from 'react';
import {
  blocksForTab, itemsTabOf, itemsTabs, type ItemCounts, type ItemsSettings, type ProductBlock,
} from '../../utils/orderLayout';
import { OrderItemsTabs } from './OrderItemsTabs';
import { useOrderSubRoute } from './useOrderSubRoute';

/**
 * The order's product blocks, with tabs when more than two kinds are on. Every block stays
 * mounted (hidden when another tab is open) so its pickers and unsaved input survive a tab switch.
 */
export function OrderItemsCard({ settings, enabled, shown, counts, blocks }: {
  settings: ItemsSettings | null | undefined;
  enabled: Record<ProductBlock, boolean>;
  shown: Record<ProductBlock, boolean>;
  counts: ItemCounts;
  blocks: Record<ProductBlock, ReactNode>;
}) {
  const { segment, open } = useOrderSubRoute();
  const tabs = itemsTabs(enabled, counts);
  const wanted = itemsTabOf(segment);
  const active = tabs.some((tab) => tab.path === wanted) ? wanted : '';
  const visible = blocksForTab(active, settings, shown);
  const order = blocksForTab('', settings, { inventories: true, unique_inventories: true, sets: true, services: true, sales: true });
  return (
    <>
      <OrderItemsTabs tabs={tabs} active={active} onOpen={open} />
      {order.map((block) => (
        <div key={block} className="order-block" style={{ display: visible.includes(block) ? 'contents' : 'none' }} data-block={block}>
          {shown[block] ? blocks[block] : null}
        </div>
      ))}
    </>
  );
}
