import { describe, expect, it } from 'vitest';
import { formatDecimal } from '../../pricing/utils/decimal';
import { DepositStatus, DepositType, type DepositDraft, type OrderDeposit } from '../types/Deposit';
import { chargeableDeposits, chargeLimit, depositBody, draftProblem, heldAmount, offeredPaymentTypes, receiveOffer, returnOffer, statusTexts, toReceive, type DepositText } from '../utils/depositRules';

const { PENDING, RECEIVED, RETURNED } = DepositStatus;
const held = (extra: Partial<OrderDeposit> = {}): OrderDeposit => ({
  id: 1, type: DepositType.AMOUNT, deposit: 'orders.deposit.cash', amount: '5000.00', status: RECEIVED, payment_type: 1, deposit_finance: true, ...extra,
});
const plain = (extra: Partial<OrderDeposit> = {}) => held({ deposit_finance: false, ...extra });
const text = (extra: Partial<OrderDeposit> = {}) => held({ type: DepositType.STRING, deposit: 'Passport', amount: '0', ...extra });

/** A text as "key" or "key amount" for compact tables. */
const show = (entry: DepositText | null | undefined) => (entry ? (entry.amount === undefined ? entry.key : `${entry.key} ${formatDecimal(entry.amount, 2)}`) : null);

describe('deposit amounts', () => {
  it.each<[string, Partial<OrderDeposit>, string, string]>([
    ['held from amount_held', { amount_held: '3000', transaction_amount: '5000', amount_in: '5000' }, '3000.00', '0.00'],
    ['held falls back to what was booked', { transaction_amount: '1200', amount_in: '1200' }, '1200.00', '3800.00'],
    ['negatives count as 0', { amount_held: '-10', amount_in: '6000' }, '0.00', '0.00'],
    ['nothing in yet', {}, '0.00', '5000.00'],
  ])('%s', (_name, extra, expectedHeld, expectedRest) => {
    expect(formatDecimal(heldAmount(held(extra)), 2)).toBe(expectedHeld);
    expect(formatDecimal(toReceive(held(extra)), 2)).toBe(expectedRest);
  });
});

describe('what an existing deposit offers', () => {
  it.each<[string, OrderDeposit, string | null, string | null, string | null]>([
    // name, deposit, receive (way: text), return, pay from
    ['text pending', text({ status: PENDING }), 'status: orders.deposits.receive_deposit', null, null],
    ['text received', text({ status: RECEIVED }), null, 'orders.deposits.return_deposit', null],
    ['text returned', text({ status: RETURNED }), null, null, null],
    ['held, nothing in', held({ amount_in: '0', amount_held: '0' }), 'receive: orders.deposit.receive', null, null],
    ['held, part in', held({ amount_in: '2000', amount_held: '2000' }), 'receive: orders.deposit.receive_amount 3000.00', 'orders.deposits.return_deposit_amount 2000.00', 'pay'],
    ['held, all in', held({ amount_in: '5000', amount_held: '5000' }), null, 'orders.deposits.return_deposit_amount 5000.00', 'pay'],
    ['held, returned', held({ status: RETURNED, amount_in: '2000', amount_held: '0' }), null, null, null],
    ['held, pending is received too', held({ status: PENDING }), 'receive: orders.deposit.receive', null, null],
    ['plain received, not booked', plain({ transaction_amount: '0' }), 'status: orders.deposit.receive', 'orders.deposits.return_deposit', null],
    ['plain received, fully booked', plain({ transaction_amount: '5000.00' }), null, 'orders.deposits.return_deposit', null],
    ['plain pending', plain({ status: PENDING, transaction_amount: '0' }), null, null, null],
  ])('%s', (_name, deposit, receive, giveBack, pay) => {
    const offer = receiveOffer(deposit);
    expect(offer ? `${offer.way}: ${show(offer.text)}` : null).toBe(receive);
    expect(show(returnOffer(deposit))).toBe(giveBack);
    expect(chargeableDeposits([deposit], '100').length ? 'pay' : null).toBe(pay);
  });

  it('pays nothing from deposits while nothing is due, and at most what is held and due', () => {
    const deposit = held({ amount_held: '5000' });
    expect(chargeableDeposits([deposit], '0')).toEqual([]);
    expect(formatDecimal(chargeLimit(deposit, '1500.50'), 2)).toBe('1500.50');
    expect(formatDecimal(chargeLimit(deposit, '9000'), 2)).toBe('5000.00');
  });
});

describe('deposit status texts', () => {
  it.each<[string, OrderDeposit, string[]]>([
    ['held, charged and partly returned', held({ amount_charged: '1000', amount_returned: '500', amount_held: '3500' }), ['orders.deposit.charged 1000.00', 'orders.deposit.return_amount 500.00', 'orders.deposit.in_cash 3500.00']],
    ['held, returned', held({ status: RETURNED, amount_returned: '5000', amount_held: '0' }), ['orders.deposit.return_amount 5000.00', 'orders.deposit.return']],
    ['held, awaiting money', held({ amount_held: '0' }), ['orders.deposit.awaiting']],
    ['held, negative figures hidden', held({ amount_charged: '-1', amount_held: '-5' }), ['orders.deposit.awaiting']],
    ['plain returned with money left', plain({ status: RETURNED, transaction_amount: '1000' }), ['orders.deposit.return_amount 4000.00']],
    ['plain returned, all booked', plain({ status: RETURNED, transaction_amount: '5000' }), ['orders.deposit.return']],
    ['plain fully booked as payment', plain({ transaction_amount: '5000' }), ['orders.deposit.used_in_payment']],
    ['plain received', plain({ transaction_amount: '0' }), ['orders.deposit.dont_return']],
    ['plain pending', plain({ status: PENDING }), ['orders.deposit.dont_received']],
    ['text received', text(), ['orders.deposit.dont_return']],
    ['text pending', text({ status: PENDING }), ['orders.deposit.dont_received']],
    ['text returned', text({ status: RETURNED }), ['orders.deposit.return']],
  ])('%s', (_name, deposit, texts) => expect(statusTexts(deposit).map(show)).toEqual(texts));
});

describe('the new-deposit form', () => {
  const draft = (extra: Partial<DepositDraft> = {}): DepositDraft => ({ money: true, description: '', amount: '5000', paymentType: 2, held: true, receiveNow: true, ...extra });

  it.each<[string, Partial<DepositDraft>, string | null]>([
    ['money complete', {}, null],
    ['money without amount', { amount: '' }, 'amount'],
    ['money of 0', { amount: '0' }, 'amount'],
    ['money without payment type', { paymentType: null }, 'payment_type'],
    ['other without description', { money: false, description: '  ' }, 'description'],
    ['other with description', { money: false, description: 'Passport', amount: '' }, null],
  ])('%s', (_name, extra, problem) => expect(draftProblem(draft(extra))).toBe(problem));

  it.each<[string, Partial<DepositDraft>, DepositStatus.RECEIVED | DepositStatus.PENDING, Record<string, unknown>]>([
    ['held, received now', {}, RECEIVED, { type: 1, deposit: 'orders.deposit.cash', amount: '5000.00', status: RECEIVED, payment_type: 2, deposit_finance: true, with_transaction: true }],
    ['held, awaiting payment', { receiveNow: false }, RECEIVED, { deposit_finance: true, with_transaction: false }],
    ['not held, expected later', { held: false, amount: '1234.5' }, PENDING, { amount: '1234.50', status: PENDING, deposit_finance: false, with_transaction: false }],
    ['other', { money: false, description: ' Passport ' }, RECEIVED, { type: 0, deposit: 'Passport', amount: '0.00', payment_type: null, deposit_finance: false }],
  ])('%s', (_name, extra, status, expected) => expect(depositBody(draft(extra), status)).toMatchObject(expected));
});

it('offers payment types by label or name, leaving out deleted ones and the platform type', () => {
  expect(offeredPaymentTypes([
    { id: 8, name: 'Наличные' }, { id: 9, label: 'Card' }, { id: 10, label: 'Old', deleted: true }, { id: 11, label: 'Tovu Plus+' }, null,
  ])).toEqual([{ id: 8, label: 'Наличные' }, { id: 9, label: 'Card' }]);
  expect(offeredPaymentTypes(undefined)).toEqual([]);
});
