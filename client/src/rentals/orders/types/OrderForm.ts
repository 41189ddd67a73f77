/** The order's own fields as the editor edits and saves them. */
export interface OrderFields {
  client: number | null;
  rent_start: string | null;
  rent_end: string | null;
  rental_point: number | null;
  rental_point_return: number | null;
  default_tarif_period: number | null;
  discount: number | null;
  penalty_disabled: boolean;
  penalty_step_duriation: string | null;
  extra: Record<string, unknown>;
  autorenewal: boolean;
}
