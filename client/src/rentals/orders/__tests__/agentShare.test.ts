import { describe, expect, it } from 'vitest';
import { AgentShare } from '../services/AgentShare';
import { ReferralStatus, type OrderReferral } from '../types/Order';
import { EMPTY_SHARE, canPayShare, defaultShareAmount, isShareLocked, shareAmountProblem, shareForTotal } from '../utils/agentShare';

const share = (extra: Partial<OrderReferral> = {}): OrderReferral => ({ id: 5, agent: 2, amount: '100', paid_amount: '0', status: ReferralStatus.PENDING, ...extra });

describe('agent share rules', () => {
  it.each<[unknown, string]>([
    [12345, '1235'],
    [12344, '1234'],
    [0, '0'],
    [-50, '0'],
    [null, '0'],
    [Number.NaN, '0'],
    ['5.00', '1'],
    ['4.99', '0'],
  ])('10 %% of a total of %s is %s', (total, amount) => expect(defaultShareAmount(total)).toBe(amount));

  it.each([
    ['within the total', '500', 1000, null],
    ['the whole total', 1000, 1000, null],
    ['above the total', '1000.01', 1000, 'above_total'],
    ['negative', '-1', 1000, 'negative'],
    ['not a number', 'abc', 1000, 'not_number'],
    ['empty', '', 1000, 'not_number'],
    ['any amount before the total is known', '99999', null, null],
    ['anything above a total of nothing', '1', -5, 'above_total'],
    // Binary fractions cannot tell these two apart.
    ['one cent above a large total', '999999999999999.99', '999999999999999.98', 'above_total'],
  ])('amount %s', (_name, amount, total, problem) => expect(shareAmountProblem(amount, total)).toBe(problem));

  it('follows the total only while an agent is set and the share is unpaid', () => {
    expect(shareForTotal(share(), 5000).amount).toBe('500');
    expect(shareForTotal(share({ status: ReferralStatus.PAID }), 5000).amount).toBe('100');
    expect(shareForTotal(EMPTY_SHARE, 5000)).toBe(EMPTY_SHARE);
  });

  it.each([
    ['a paid share', share({ status: ReferralStatus.PAID }), false, true, false],
    ['an unpaid share on a read-only order', share(), true, true, true],
    ['an unpaid saved share', share(), false, false, true],
    ['an unsaved share', share({ id: null }), false, false, false],
    ['a share of nothing', share({ amount: '0' }), false, false, false],
  ])('%s: locked and payable', (_name, value, orderDisabled, locked, payable) => {
    expect(isShareLocked(value, orderDisabled)).toBe(locked);
    expect(canPayShare(value)).toBe(payable);
  });
});

/** An agent share over an in-memory share list that records each call. */
function openShare(initial: OrderReferral[] = []) {
  const calls: string[] = [];
  let rows = initial.map((row) => ({ ...row }));
  const referrals = {
    ofOrder: async () => rows.map((row) => ({ ...row })),
    post: async (body: Partial<OrderReferral>) => {
      calls.push(`post ${body.agent} ${body.amount}`);
      const row = { ...share({ id: 9 }), ...body } as OrderReferral;
      rows = [row];
      return { ...row };
    },
    patch: async (id: number, body: Partial<OrderReferral>) => {
      calls.push(`patch ${id} ${body.agent} ${body.amount}`);
      rows = rows.map((row) => (row.id === id ? { ...row, ...body } : row));
      return { ...rows[0] };
    },
    delete: async (id: number) => {
      calls.push(`delete ${id}`);
      rows = rows.filter((row) => row.id !== id);
    },
    pay: async (id: number) => {
      calls.push(`pay ${id}`);
      rows = rows.map((row) => (row.id === id ? { ...row, status: ReferralStatus.PAID, paid_amount: row.amount } : row));
      return { ...rows[0] };
    },
  };
  return { agent: new AgentShare(7, referrals as never), calls };
}

describe('AgentShare', () => {
  it('choosing an agent saves 10 % of the total; total changes reset it; the order save writes it', async () => {
    const { agent, calls } = openShare();
    agent.followTotal('20000.00');
    await agent.load();
    await agent.chooseAgent(3);
    expect(agent.state.share).toMatchObject({ id: 9, agent: 3, amount: '2000' });
    agent.followTotal('25000.00');
    expect(agent.state.share.amount).toBe('2500');
    await agent.saveWithOrder();
    expect(calls).toEqual(['post 3 2000', 'patch 9 3 2500']);
  });

  it('the first total seen does not overwrite a saved amount', async () => {
    const { agent } = openShare([share({ amount: '700' })]);
    await agent.load();
    agent.followTotal('20000.00');
    expect(agent.state.share.amount).toBe('700');
  });

  it('an amount above the total is refused without a call; a valid one is saved', async () => {
    const { agent, calls } = openShare([share()]);
    await agent.load();
    agent.followTotal('1000.00');
    await agent.setAmount(1500);
    expect(agent.state.problem).toBe('above_total');
    await agent.setAmount(300);
    expect(agent.state).toMatchObject({ problem: null, share: { amount: '300' } });
    expect(calls).toEqual(['patch 5 2 300']);
  });

  it('paying writes the share, then pays it; a paid share is locked against every change', async () => {
    const { agent, calls } = openShare([share()]);
    await agent.load();
    await agent.pay();
    expect(agent.state.share).toMatchObject({ status: ReferralStatus.PAID, paid_amount: '100' });
    agent.followTotal('1.00');
    agent.followTotal('90000.00');
    await agent.chooseAgent(4);
    await agent.setAmount(5);
    await agent.remove();
    await agent.saveWithOrder();
    expect(agent.state.share.amount).toBe('100');
    expect(calls).toEqual(['patch 5 2 100', 'pay 5']);
  });

  it('removing the agent deletes the saved share and empties the form', async () => {
    const { agent, calls } = openShare([share()]);
    await agent.load();
    await agent.remove();
    expect(agent.state.share).toEqual(EMPTY_SHARE);
    expect(calls).toEqual(['delete 5']);
  });
});
