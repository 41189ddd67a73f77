import type { ServiceLine } from '../types/ServiceLine';

/** The key of a saved service line among the form's service lines. */
export const savedServiceKey = (id: number): string => `service-${id}`;

/** Saved and new service lines under one set of keys (saved: "service-<id>", new: their form key). */
export function formServices(saved: Record<number, ServiceLine>, created: Record<string, ServiceLine>): Record<string, ServiceLine> {
  return { ...Object.fromEntries(Object.values(saved).map((line) => [savedServiceKey(line.id!), line])), ...created };
}
