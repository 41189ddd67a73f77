import type { Money } from '../../orders/types/Order';

export enum DepositType {
  /** An item or document left as security, described in `deposit`. */
  STRING = 0,
  /** Money. */
  AMOUNT = 1,
}

export enum DepositStatus {
  PENDING = 0,
  RECEIVED = 1,
  RETURNED = 2,
}

/** A deposit of an order (`v1/crm/requests/<id>/deposits`). */
export interface OrderDeposit {
  id: number;
  type: DepositType;
  deposit: string;
  amount: Money;
  status: DepositStatus;
  payment_type?: number | null;
  /** Held as money apart from the rent payments. */
  deposit_finance?: boolean;
  with_transaction?: boolean;
  transaction_amount?: Money;
  amount_in?: Money;
  amount_held?: Money;
  amount_charged?: Money;
  amount_returned?: Money;
  [key: string]: unknown;
}

/** The new-deposit form. */
export interface DepositDraft {
  money: boolean;
  description: string;
  amount: string;
  paymentType: number | null;
  held: boolean;
  receiveNow: boolean;
}
