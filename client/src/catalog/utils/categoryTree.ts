import type { InventoryCategory } from '../types/InventoryState';

export interface CategoryNode extends InventoryCategory {
  children: CategoryNode[];
}

/**
 * Categories as a tree in list order. A category without a parent, or whose parent is unknown
 * (or would make a cycle), is a root.
 */
export function buildCategoryTree(categories: InventoryCategory[]): CategoryNode[] {
  const nodes = new Map<number, CategoryNode>(categories.map((category) => [category.id, { ...category, children: [] }]));
  const roots: CategoryNode[] = [];
  const reachesItself = (id: number) => {
    const seen = new Set<number>();
    for (let current = nodes.get(id)?.parent; current != null; current = nodes.get(current)?.parent) {
      if (current === id) return true;
      if (seen.has(current) || !nodes.has(current)) return false;
      seen.add(current);
    }
    return false;
  };
  for (const category of categories) {
    const node = nodes.get(category.id)!;
    const parent = category.parent != null ? nodes.get(category.parent) : undefined;
    if (parent && !reachesItself(category.id)) parent.children.push(node);
    else roots.push(node);
  }
  return roots;
}
