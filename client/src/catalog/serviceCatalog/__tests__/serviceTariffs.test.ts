import { describe, expect, it } from 'vitest';
import { saveServiceForm, type ServiceWriter } from '../services/saveServiceForm';
import type { ServiceTariff } from '../types/Service';
import { catalogTariffLabel, editorTariffLabel, exportTariffLabel } from '../utils/tariffLabels';
import { newRowKey, planTariffSave, rowComplete, rowsOfService, type TariffRow } from '../utils/tariffRows';

const words = { period: 'period', oneTime: 'one-time' };
const periods = new Map([[3, 'Day']]);
const tariff = (extra: Partial<ServiceTariff>): ServiceTariff => ({ id: 1, name: 'Base', price: '500.00', duriation: 3, one_time_payment: false, order: 1, ...extra });

describe('service tariff labels', () => {
  it.each<[string, Partial<ServiceTariff>, string, string, string]>([
    ['a period tariff named by the service', { duriation_name: 'Hour' }, 'Hour (period)', 'Hour (period) — 500', '500 Base (Hour)'],
    ['a period tariff named from the tenant\'s periods', {}, 'Day (period)', 'Day (period) — 500', '500 Base (Day)'],
    ['a one-time tariff without a period', { duriation: null, one_time_payment: true }, 'one-time', 'one-time — 500', '500 Base (one-time)'],
    ['a one-time tariff that keeps a period', { one_time_payment: true }, 'one-time', 'Day (one-time, period) — 500', '500 Base (one-time)'],
    ['a period id the tenant does not know', { duriation: 99 }, 'one-time', 'one-time — 500', '500 Base (one-time)'],
    ['a tariff named after its period says it once', { name: 'Day' }, 'Day (period)', 'Day (period) — 500', '500 Day'],
  ])('%s', (_name, changes, list, exported, editor) => {
    const row = tariff(changes);
    expect(catalogTariffLabel(row, words, periods)).toBe(list);
    expect(exportTariffLabel(row, words, '500', periods)).toBe(exported);
    expect(editorTariffLabel(row, 'one-time', '500', periods)).toBe(editor);
  });
});

const loaded: ServiceTariff[] = [
  tariff({ id: 11, name: 'Hourly', price: '100.00', duriation: 2, order: 1 }),
  tariff({ id: 12, name: 'Once', price: '900', duriation: null, one_time_payment: true, order: 2 }),
];

describe('service form save plan', () => {
  const rows = () => rowsOfService(loaded, false);
  const summary = (steps: ReturnType<typeof planTariffSave>) =>
    steps.map((step) => (step.kind === 'create' ? `create ${step.body.name}@${step.body.order}` : `patch ${step.id}@${step.body.order}`));

  it.each<[string, (rows: TariffRow[]) => TariffRow[], string[]]>([
    ['unchanged tariffs send nothing (price "100" equals "100.00")', (r) => r.map((row, i) => (i === 0 ? { ...row, price: '100' } : row)), []],
    ['a changed price patches only that row', (r) => [{ ...r[0], price: '120' }, r[1]], ['patch 11@1']],
    ['a new row is created at its position', (r) => [...r, { key: 'abc1de', id: null, name: 'Extra', price: '5', duriation: 2, one_time_payment: false }], ['create Extra@3']],
    ['swapping rows patches both orders', (r) => [r[1], r[0]], ['patch 12@1', 'patch 11@2']],
    ['a name with spaces around it is unchanged', (r) => [{ ...r[0], name: ' Hourly ' }, r[1]], []],
  ])('%s', (_name, edit, expected) => {
    expect(summary(planTariffSave(edit(rows()), loaded))).toEqual(expected);
  });

  it('saves a row switched to one-time without its period', () => {
    const [first, second] = rows();
    const steps = planTariffSave([{ ...first, one_time_payment: true }, second], loaded);
    expect(steps).toEqual([{ kind: 'patch', id: 11, body: { name: 'Hourly', price: '100.00', duriation: null, one_time_payment: true, order: 1 } }]);
  });

  it('starts a new service with one row named "1" and an empty loaded one with one blank row', () => {
    expect(rowsOfService([], true).map((row) => [row.id, row.name])).toEqual([[null, '1']]);
    expect(rowsOfService(undefined, false).map((row) => row.name)).toEqual(['']);
    expect(rowsOfService([loaded[1], loaded[0]], false).map((row) => row.id)).toEqual([11, 12]);
  });

  it.each<[string, Partial<TariffRow>, boolean]>([
    ['a period row with name and price', {}, true],
    ['a one-time row needs no period', { duriation: null, one_time_payment: true }, true],
    ['a period row without a period', { duriation: null }, false],
    ['no name', { name: '  ' }, false],
    ['a negative price', { price: '-1' }, false],
    ['a price that is not a number', { price: '1,5' }, false],
  ])('row completeness: %s', (_name, changes, complete) => {
    expect(rowComplete({ key: 'k', id: null, name: 'A', price: '10', duriation: 2, one_time_payment: false, ...changes })).toBe(complete);
  });

  it('keys new rows with letters and digits, never all digits', () => {
    expect(newRowKey(() => 0.99)).toMatch(/^[a-z0-9]{6}$/);
    expect(newRowKey(() => 0.9)).not.toMatch(/^\d+$/);
  });
});

describe('saving a service form', () => {
  function writer() {
    const calls: string[] = [];
    const fake: ServiceWriter = {
      post: async (body) => (calls.push(`post ${JSON.stringify(body)}`), { id: 5, name: 'x' }),
      patch: async (id, body) => (calls.push(`patch ${id} ${JSON.stringify(body)}`), { id, name: 'x' }),
      uploadImage: async (id) => (calls.push(`image ${id}`), { id, name: 'x' }),
      createTarif: async (id, body) => (calls.push(`create ${id} ${body.name}`), { ...body, id: 50 }),
      updateTarif: async (id, tariffId) => (calls.push(`update ${id} ${tariffId}`), loaded[0]),
    };
    return { calls, fake };
  }

  it('creates the service with slug null and type 1, then its tariffs in order', async () => {
    const { calls, fake } = writer();
    const created: string[] = [];
    const rows: TariffRow[] = [
      { key: 'aaaaa1', id: null, name: 'One', price: '1', duriation: 2, one_time_payment: false },
      { key: 'bbbbb2', id: null, name: 'Two', price: '2', duriation: null, one_time_payment: true },
    ];
    const id = await saveServiceForm(fake, null, { name: ' Delivery ' }, rows, [], { tariffCreated: (key) => created.push(key) });
    expect(id).toBe(5);
    expect(calls).toEqual(['post {"name":"Delivery","slug":null,"type":1}', 'create 5 One', 'create 5 Two']);
    expect(created).toEqual(['aaaaa1', 'bbbbb2']);
  });

  it('patches a saved service with slug null and leaves unchanged tariffs alone', async () => {
    const { calls, fake } = writer();
    await saveServiceForm(fake, 7, { name: 'Cleaning', image: '' }, rowsOfService(loaded, false), loaded);
    expect(calls).toEqual(['patch 7 {"name":"Cleaning","slug":null}', 'image 7']);
  });
});
