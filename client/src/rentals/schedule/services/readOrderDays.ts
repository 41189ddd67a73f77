import type { OrderDays } from '../utils/withDaysOff';
import type { ScheduleResource } from './ScheduleResource';

/**
 * The pattern and schedule of a daily order. What cannot be read counts as none: the order
 * then prices without days off rather than not opening.
 */
export async function readOrderDays(resource: ScheduleResource, orderId: number): Promise<OrderDays> {
  const [weekday, schedule] = await Promise.all([
    resource.getWeekday(orderId).catch(() => null),
    resource.listRows(orderId).catch(() => []),
  ]);
  return { weekday, schedule };
}
