import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { RecordListStore } from '../../penalties/services/RecordListStore';
import { DepositStatus, type DepositDraft, type OrderDeposit } from '../types/Deposit';
import { depositBody, receiveOffer, returnOffer } from '../utils/depositRules';
import type { DepositResource } from './DepositResource';

type Deposits = Pick<DepositResource, 'list' | 'create' | 'receive' | 'giveBack' | 'charge' | 'remove'>;
type Upload = (depositId: number, files: readonly File[]) => Promise<void>;

/**
 * The deposits of one order and what can be done with them. Every change runs one at a time
 * (a double click posts once) and is followed by a fresh list and the order's totals.
 */
export class DepositActions {
  readonly list: RecordListStore<OrderDeposit>;

  constructor(
    private readonly deposits: Deposits,
    afterChange: () => void,
    private readonly upload: Upload,
  ) {
    this.list = new RecordListStore(() => deposits.list(), afterChange);
  }

  /** Creates the deposit, then uploads the files chosen for it; the deposit stays if they fail. */
  create(draft: DepositDraft, status: DepositStatus.RECEIVED | DepositStatus.PENDING, files: readonly File[]): Promise<{ deposit: OrderDeposit; uploadFailed: boolean }> {
    return this.list.change(async () => {
      const deposit = await this.deposits.create(depositBody(draft, status));
      const uploadFailed = files.length > 0 && deposit?.id != null ? await this.upload(deposit.id, files).then(() => false, () => true) : false;
      return { deposit, uploadFailed };
    });
  }

  receive(deposit: OrderDeposit): Promise<unknown> {
    const offer = receiveOffer(deposit);
    return offer ? this.list.change(() => this.deposits.receive(deposit, offer.way)) : Promise.resolve();
  }

  giveBack(deposit: OrderDeposit): Promise<unknown> {
    return returnOffer(deposit) ? this.list.change(() => this.deposits.giveBack(deposit.id)) : Promise.resolve();
  }

  remove(deposit: OrderDeposit): Promise<unknown> {
    return this.list.change(() => this.deposits.remove(deposit.id));
  }

  /** Pays the order from a held deposit; a refusal comes back as the service's text (or null). */
  async charge(deposit: OrderDeposit, amount: string): Promise<{ ok: true } | { ok: false; text: string | null }> {
    try {
      await this.list.change(() => this.deposits.charge(deposit.id, amount));
      return { ok: true };
    } catch (error) {
      const body = errorBody(error);
      const text = firstBodyText(body.amount) || firstBodyText(body.deposit) || firstBodyText(body.error);
      return { ok: false, text: text || null };
    }
  }
}
