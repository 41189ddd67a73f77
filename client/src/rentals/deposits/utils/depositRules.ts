import { type Decimal, maxOf, minOf, parseDecimal, ZERO } from '../../pricing/utils/decimal';
import { money, moneyText } from '../../pricing/utils/money';
import { DepositStatus, DepositType, type DepositDraft, type OrderDeposit } from '../types/Deposit';

/** The description a money deposit gets unless told otherwise. */
export const CASH_DESCRIPTION = 'orders.deposit.cash';

/** A translated text, with a money amount where the text shows one. */
export interface DepositText {
  key: string;
  amount?: Decimal;
}

const positive = (value: Decimal) => maxOf(value, ZERO);
const isMoney = (deposit: OrderDeposit) => deposit.type === DepositType.AMOUNT;

/** Money held apart (not counted as a rent payment). */
export function isHeld(deposit: OrderDeposit): boolean {
  return isMoney(deposit) && deposit.deposit_finance === true;
}

/** Money held now: `amount_held`, or what was booked while the service does not say. */
export function heldAmount(deposit: OrderDeposit): Decimal {
  return positive(money(deposit.amount_held ?? deposit.transaction_amount));
}

/** Money still to come in. */
export function toReceive(deposit: OrderDeposit): Decimal {
  return positive(money(deposit.amount) - money(deposit.amount_in));
}

export type ReceiveWay = 'receive' | 'status';

/** How the deposit is received now, with the button's text, or null when it cannot be. */
export function receiveOffer(deposit: OrderDeposit): { way: ReceiveWay; text: DepositText } | null {
  if (!isMoney(deposit)) return deposit.status === DepositStatus.PENDING ? { way: 'status', text: { key: 'orders.deposits.receive_deposit' } } : null;
  const rest = toReceive(deposit);
  const text: DepositText = money(deposit.amount_in) > ZERO ? { key: 'orders.deposit.receive_amount', amount: rest } : { key: 'orders.deposit.receive' };
  if (isHeld(deposit)) return deposit.status !== DepositStatus.RETURNED && rest > ZERO ? { way: 'receive', text } : null;
  const booked = money(deposit.transaction_amount) !== money(deposit.amount);
  return deposit.status === DepositStatus.RECEIVED && booked ? { way: 'status', text } : null;
}

/** The return button's text, or null when there is nothing to give back. */
export function returnOffer(deposit: OrderDeposit): DepositText | null {
  if (isHeld(deposit)) {
    const held = heldAmount(deposit);
    return held > ZERO ? { key: 'orders.deposits.return_deposit_amount', amount: held } : null;
  }
  return deposit.status === DepositStatus.RECEIVED ? { key: 'orders.deposits.return_deposit' } : null;
}

/** The status lines under a deposit. */
export function statusTexts(deposit: OrderDeposit): DepositText[] {
  if (isHeld(deposit)) {
    const texts: DepositText[] = [];
    const charged = positive(money(deposit.amount_charged));
    const returned = positive(money(deposit.amount_returned));
    if (charged > ZERO) texts.push({ key: 'orders.deposit.charged', amount: charged });
    if (returned > ZERO) texts.push({ key: 'orders.deposit.return_amount', amount: returned });
    const held = heldAmount(deposit);
    if (deposit.status === DepositStatus.RETURNED) texts.push({ key: 'orders.deposit.return' });
    else if (held > ZERO) texts.push({ key: 'orders.deposit.in_cash', amount: held });
    else texts.push({ key: 'orders.deposit.awaiting' });
    return texts;
  }
  const unbooked = positive(money(deposit.amount) - money(deposit.transaction_amount));
  if (deposit.status === DepositStatus.RETURNED) {
    return isMoney(deposit) && unbooked > ZERO ? [{ key: 'orders.deposit.return_amount', amount: unbooked }] : [{ key: 'orders.deposit.return' }];
  }
  if (isMoney(deposit) && deposit.status === DepositStatus.RECEIVED && money(deposit.amount) > ZERO && unbooked === ZERO) {
    return [{ key: 'orders.deposit.used_in_payment' }];
  }
  return [{ key: deposit.status === DepositStatus.RECEIVED ? 'orders.deposit.dont_return' : 'orders.deposit.dont_received' }];
}

/** Held deposits that can pay the order, while there is something to pay. */
export function chargeableDeposits(deposits: readonly OrderDeposit[], price: unknown): OrderDeposit[] {
  if (money(price) <= ZERO) return [];
  return deposits.filter((deposit) => isHeld(deposit) && deposit.status !== DepositStatus.RETURNED && heldAmount(deposit) > ZERO);
}

/** What a held deposit can pay toward the order: the smaller of what it holds and what is due. */
export function chargeLimit(deposit: OrderDeposit, price: unknown): Decimal {
  return positive(minOf(heldAmount(deposit), money(price)));
}

export type DraftProblem = 'description' | 'amount' | 'payment_type';

/** Why the form cannot be sent yet, or null. */
export function draftProblem(draft: DepositDraft): DraftProblem | null {
  if (!draft.money) return draft.description.trim() === '' ? 'description' : null;
  const amount = draft.amount.trim() === '' ? null : parseDecimal(draft.amount);
  if (amount === null || amount <= ZERO) return 'amount';
  return draft.paymentType === null ? 'payment_type' : null;
}

/** The request body of a new deposit with the status chosen by the button. */
export function depositBody(draft: DepositDraft, status: DepositStatus.RECEIVED | DepositStatus.PENDING) {
  if (!draft.money) {
    return { type: DepositType.STRING, deposit: draft.description.trim(), amount: '0.00', status, payment_type: null, deposit_finance: false, with_transaction: false };
  }
  const held = draft.held && status === DepositStatus.RECEIVED;
  return {
    type: DepositType.AMOUNT,
    deposit: CASH_DESCRIPTION,
    amount: moneyText(draft.amount),
    status,
    payment_type: draft.paymentType,
    deposit_finance: held,
    with_transaction: held && draft.receiveNow,
  };
}

/** A payment type with this label is the platform's own and never offered. */
const PLATFORM_PAYMENT_TYPE = 'Tovu Plus+';

export interface PaymentTypeOption {
  id: number;
  label: string;
}

/** The payment types a deposit can be taken by: not deleted, not the platform's own. */
export function offeredPaymentTypes(list: unknown): PaymentTypeOption[] {
  if (!Array.isArray(list)) return [];
  return list
    .map((entry) => ({ id: Number(entry?.id), label: String(entry?.label ?? entry?.name ?? entry?.id), deleted: !!entry?.deleted }))
    .filter((entry) => Number.isFinite(entry.id) && !entry.deleted && entry.label !== PLATFORM_PAYMENT_TYPE)
    .map(({ id, label }) => ({ id, label }));
}
