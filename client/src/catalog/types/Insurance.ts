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
