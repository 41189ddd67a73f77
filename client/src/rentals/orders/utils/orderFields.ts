import type { Order } from '../types/Order';
import type { OrderFields } from '../types/OrderForm';

export const clientIdOf = (client: Order['client']): number | null =>
  client === null || client === undefined ? null : typeof client === 'object' ? client.id : client;

/** The editable fields of a loaded order; the tenant's only rental point is forced when there is one. */
export function fieldsFromOrder(order: Order, onlyRentalPoint: number | null = null): OrderFields {
  return {
    client: clientIdOf(order.client),
    rent_start: order.rent_start ?? null,
    rent_end: order.rent_end ?? null,
    rental_point: onlyRentalPoint ?? order.rental_point ?? null,
    rental_point_return: order.rental_point_return ?? null,
    default_tarif_period: order.default_tarif_period ?? null,
    discount: order.discount ?? null,
    penalty_disabled: !!order.penalty_disabled,
    penalty_step_duriation: order.penalty_step_duriation ?? '0',
    extra: order.extra ?? {},
    autorenewal: !!order.autorenewal,
  };
}

/** The order patch of a save; order-level discounts live in discount rows, so both are null. */
export function orderPatch(fields: OrderFields): Record<string, unknown> {
  return {
    ...fields,
    default_tarif_period: fields.default_tarif_period ?? null,
    discount: fields.discount ?? null,
    penalty_disabled: fields.penalty_disabled ?? false,
    autorenewal: !!fields.autorenewal,
    discount_type: null,
    discount_amount: null,
  };
}

export function fieldsChanged(order: Order, fields: OrderFields): boolean {
  const loaded = fieldsFromOrder(order);
  return (Object.keys(fields) as (keyof OrderFields)[]).some((key) => {
    const [a, b] = [loaded[key], fields[key]];
    if (key === 'rent_start' || key === 'rent_end') return (a ? Date.parse(a as string) : null) !== (b ? Date.parse(b as string) : null);
    return JSON.stringify(a ?? null) !== JSON.stringify(b ?? null);
  });
}
