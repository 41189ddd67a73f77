export type InsuranceType = 'CASCO' | 'OGPO';

/** A vehicle's insurance policy (one per unit). */
export interface Insurance {
  type: InsuranceType;
  company: string;
  number: string;
  /** Decimal string. */
  amount: string;
  /** ISO moments: the local start of the first and last day. */
  start_at: string;
  end_at: string;
}

/** A period in which a partner earns a share of the unit's revenue. */
export interface SubleasePeriod {
  id: number;
  inventory: number;
  user: number;
  /** 0–100, decimals allowed. */
  percent: string;
  /** "YYYY-MM-DD"; null: from the beginning / until now. */
  start_at: string | null;
  end_at: string | null;
  is_current?: boolean;
}
