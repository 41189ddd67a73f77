import type { ApiClient } from '../../../services/core/api/ApiClient';
import { fetchAllPages } from '../../../services/core/api/fetchAllPages';
import { asList } from '../../../services/core/api/utils/asList';
import type { OrderWeekday, PaymentScheduleDay } from '../types/Schedule';

const ORDERS = '/v1/crm/requests';
/** A daily order has one row per day; one page of this size holds ten years. */
const ROWS_PAGE = 5000;

/** The work pattern and the payment schedule of daily orders. */
export class ScheduleResource {
  constructor(private readonly api: ApiClient) {}

  async getWeekday(orderId: number): Promise<OrderWeekday> {
    return (await this.api.get<OrderWeekday>(`${ORDERS}/${orderId}/weekday/`, { params: { skip_loader: true } })).data;
  }

  /** Creates or replaces the pattern; the caller reports a refusal itself. */
  async patchWeekday(orderId: number, body: OrderWeekday): Promise<OrderWeekday> {
    return (await this.api.patch<OrderWeekday>(`${ORDERS}/${orderId}/weekday/`, body, { params: { skip_error_handling: true } })).data;
  }

  /** The order's rows, ordered by date. */
  async listRows(orderId: number): Promise<PaymentScheduleDay[]> {
    const path = `${ORDERS}/schedules/`;
    const { data } = await this.api.get(path, { params: { request: orderId, page: 1, pageSize: ROWS_PAGE, page_size: ROWS_PAGE, skip_loader: true } });
    // A service that caps the page size still gives every row.
    const rows = !Array.isArray(data) && data?.next ? (await fetchAllPages<PaymentScheduleDay>(this.api, path, { request: orderId })).results : asList<PaymentScheduleDay>(data) ?? [];
    return rows.slice().sort((a, b) => a.date.localeCompare(b.date));
  }

  async patchRow(rowId: number, weekend: boolean): Promise<PaymentScheduleDay> {
    return (await this.api.patch<PaymentScheduleDay>(`${ORDERS}/schedules/${rowId}/`, { weekend })).data;
  }
}
