import { core } from '../../../services/core';
import { OrderDiscountRowsResource } from './OrderDiscountRowsResource';

let resource: OrderDiscountRowsResource | undefined;

/** The application's discount rows resource, over its API client. */
export function orderDiscountRows(): OrderDiscountRowsResource {
  resource ??= new OrderDiscountRowsResource(core().api);
  return resource;
}
