import type { OrderItem } from '../../orders/types/Order';

/** One added set: its member lines share the set id and the set group key. */
export interface SetInstance {
  /** Set id, "-", set group key. */
  key: string;
  setId: number;
  setGroup: string;
  /** Live member lines (replaced lines left out), in the form's order. */
  lineKeys: string[];
  /** Replaced member lines, kept as history and removed with the set. */
  replacedKeys: string[];
}

export const setInstanceKey = (setId: number, setGroup: string) => `${setId}-${setGroup}`;

/** Whether a line fills a member of an added set. */
export const isSetMember = (line: Pick<OrderItem, 'set' | 'set_group'>) => line.set != null && !!line.set_group;

/** The order's set instances, in the order their first line appears in the form. */
export function setInstances(lines: Record<string, OrderItem>): SetInstance[] {
  const found = new Map<string, SetInstance>();
  for (const [key, line] of Object.entries(lines)) {
    if (!isSetMember(line)) continue;
    const instanceKey = setInstanceKey(line.set!, line.set_group!);
    let instance = found.get(instanceKey);
    if (!instance) {
      instance = { key: instanceKey, setId: line.set!, setGroup: line.set_group!, lineKeys: [], replacedKeys: [] };
      found.set(instanceKey, instance);
    }
    (line.exchange != null ? instance.replacedKeys : instance.lineKeys).push(key);
  }
  return [...found.values()];
}

const LETTERS = 'abcdefghijklmnopqrstuvwxyz';

/** A fresh set group key: 8 letters, never a number (a numeric key would read as a saved line id). */
export function newSetGroupKey(random: () => number = Math.random): string {
  let key = '';
  for (let i = 0; i < 8; i++) key += LETTERS[Math.min(LETTERS.length - 1, Math.floor(random() * LETTERS.length))];
  return key;
}

/** The mark of a set instance: not issued (outside REQUEST), else in rent once a member is out. */
export function instanceMark(lines: Pick<OrderItem, 'fact_start_at' | 'fact_end_at'>[], isRequest: boolean): 'not_issued' | 'in_rent' | null {
  if (!isRequest && lines.some((line) => !line.fact_start_at && !line.fact_end_at)) return 'not_issued';
  return lines.some((line) => line.fact_start_at && !line.fact_end_at) ? 'in_rent' : null;
}
