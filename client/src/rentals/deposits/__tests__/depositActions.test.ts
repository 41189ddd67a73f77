import { AxiosError, AxiosHeaders } from 'axios';
import { describe, expect, it, vi } from 'vitest';
import { DepositActions } from '../services/DepositActions';
import { DepositStatus, DepositType, type OrderDeposit } from '../types/Deposit';

const deposit: OrderDeposit = {
  id: 4, type: DepositType.AMOUNT, deposit: 'orders.deposit.cash', amount: '5000', status: DepositStatus.RECEIVED, deposit_finance: true, amount_in: '0', amount_held: '2000',
};

/** Deposit actions over a fake resource whose posts wait until released. */
function actionsWithSlowPosts() {
  const calls: string[] = [];
  const releases: (() => void)[] = [];
  const slow = (name: string) => () => new Promise<unknown>((resolve) => {
    calls.push(name);
    releases.push(() => resolve({}));
  });
  const resource = {
    list: vi.fn(async () => [deposit]),
    create: vi.fn(async () => ({ ...deposit, id: 9 })),
    receive: vi.fn(slow('receive')),
    giveBack: vi.fn(slow('return')),
    charge: vi.fn(slow('charge')),
    remove: vi.fn(async () => undefined),
  };
  const afterChange = vi.fn();
  const upload = vi.fn(async () => undefined);
  return { actions: new DepositActions(resource, afterChange, upload), resource, calls, releases, afterChange, upload };
}

describe('deposit money actions', () => {
  it.each<[string, (actions: DepositActions) => Promise<unknown>]>([
    ['receive', (actions) => actions.receive(deposit)],
    ['return', (actions) => actions.giveBack(deposit)],
    ['charge', (actions) => actions.charge(deposit, '100.00')],
  ])('%s: a double click posts once, then the list and the order are read again', async (name, run) => {
    const { actions, resource, calls, releases, afterChange } = actionsWithSlowPosts();
    const first = run(actions);
    const second = run(actions);
    await Promise.resolve();
    expect(calls).toEqual([name]);
    expect(actions.list.state.busy).toBe(true);
    releases[0]();
    await Promise.all([first, second]);
    expect(calls).toEqual([name]);
    expect(afterChange).toHaveBeenCalledTimes(1);
    expect(resource.list).toHaveBeenCalledTimes(1);
    expect(actions.list.state).toMatchObject({ busy: false, rows: [deposit] });
    // Once done, the next click posts again.
    void run(actions);
    await Promise.resolve();
    expect(calls).toEqual([name, name]);
  });

  it('receives a held deposit through its receive path', async () => {
    const { actions, resource, releases } = actionsWithSlowPosts();
    const done = actions.receive(deposit);
    releases[0]();
    await done;
    expect(resource.receive).toHaveBeenCalledWith(deposit, 'receive');
  });

  it('a refused charge reports the service text and reads nothing again', async () => {
    const { actions, resource, afterChange } = actionsWithSlowPosts();
    const refusal = new AxiosError('refused', '400', undefined, undefined, {
      status: 400, statusText: 'Bad Request', headers: {}, config: { headers: new AxiosHeaders() }, data: { amount: ['Exceeds the held amount'] },
    });
    resource.charge.mockImplementationOnce(async () => Promise.reject(refusal));
    await expect(actions.charge(deposit, '9999.00')).resolves.toEqual({ ok: false, text: 'Exceeds the held amount' });
    resource.charge.mockImplementationOnce(async () => Promise.reject(new Error('lost')));
    await expect(actions.charge(deposit, '1.00')).resolves.toEqual({ ok: false, text: null });
    expect(afterChange).not.toHaveBeenCalled();
    expect(actions.list.state.busy).toBe(false);
  });

  it('creates the deposit before uploading its files; a failed upload keeps the deposit', async () => {
    const { actions, resource, upload } = actionsWithSlowPosts();
    const file = new File(['x'], 'receipt.pdf');
    upload.mockRejectedValueOnce(new Error('upload'));
    const result = await actions.create({ money: true, description: '', amount: '10', paymentType: 1, held: true, receiveNow: true }, DepositStatus.RECEIVED, [file]);
    expect(resource.create).toHaveBeenCalledTimes(1);
    expect(upload).toHaveBeenCalledWith(9, [file]);
    expect(result.uploadFailed).toBe(true);
  });
});

describe('deposit list', () => {
  it.each<[string, unknown]>([
    ['all at once', [deposit]],
    ['as one page', { count: 1, next: null, results: [deposit] }],
  ])('reads the deposits the service answers %s', async (_, answer) => {
    const api = { get: vi.fn(async () => ({ data: answer })) };
    const { DepositResource } = await import('../services/DepositResource');
    const resource = new DepositResource(api as never, 7);
    expect(await resource.list()).toEqual([deposit]);
    expect(api.get).toHaveBeenCalledWith('/v1/crm/requests/7/deposits/', expect.anything());
  });
});
