/** A tariff of a service (`v1/crm/services/<id>/tarifs/`). */
export interface ServiceTariff {
  id: number;
  service?: number;
  name: string;
  price: string | number;
  /** The time period id; null on a one-time tariff. */
  duriation: number | null;
  duriation_name?: string | null;
  /** The period's length in seconds. */
  duriation_time?: number | string | null;
  one_time_payment: boolean;
  order?: number;
}

/** A service of the catalogue (`v1/crm/services/`). */
export interface Service {
  id: number;
  name: string;
  type?: number;
  image?: string | null;
  slug?: null;
  extra?: Record<string, unknown> | null;
  created_at?: string;
  /** In their `order`. */
  tarifs?: ServiceTariff[];
}

export interface ServiceStatistics {
  count?: number;
  amount?: string | number | null;
  amount_avg?: string | number | null;
}

/** What a tariff write sends. */
export interface ServiceTariffBody {
  name: string;
  price: string;
  duriation: number | null;
  one_time_payment: boolean;
  order: number;
}
