// Demo orders hire demo clients, and whether one of them has overdue rentals depends on the
// moment the suite runs. Tests that open demo orders for something else raise the tenant's
// debt limit so the debt warning of the client block cannot cover the screen.
import { apiCall } from '../../../browser/lib/serviceApi.mjs';

export function raiseDebtLimit(tokens) {
  return apiCall(tokens, 'PATCH', '/v1/crm/settings/', { client_debt_limit: 1000000000 });
}
