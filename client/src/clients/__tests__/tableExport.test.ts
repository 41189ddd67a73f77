import { describe, expect, it } from 'vitest';
import { clientExportKeys, clientExportRow } from '../utils/clientExport';
import { buildDelimited, cellText, defaultExportName } from '../utils/tableExport';

describe('export cells', () => {
  it.each([
    ['=SUM(A1:A2)', ',', "'=SUM(A1:A2)"],
    ['-5', ',', '-5'],
    ['+7 701', ',', "'+7 701"],
    [-5.5, ',', '-5,5'],
    [-5.5, '.', '-5.5'],
    [1e21, '.', '1000000000000000000000'],
    [null, '.', ''],
    [{ a: 1 }, '.', '{"a":1}'],
    ['x'.repeat(40000), '.', `${'x'.repeat(32766)}…`],
  ])('%j with decimal %s → %s', (value, decimal, expected) => expect(cellText(value, decimal)).toBe(expected));

  it('quotes a comma in CSV but not in TSV', () => {
    const rows = [{ a: 'Петров, Иван', b: -5.5 }];
    const columns: [string, string][] = [['a', 'Имя'], ['b', 'Сумма']];
    expect(buildDelimited(rows, columns, { delimiter: ',', decimal: ',' })).toBe('Имя,Сумма\n"Петров, Иван","-5,5"');
    expect(buildDelimited(rows, columns, { delimiter: '\t', decimal: ',' })).toBe('Имя\tСумма\nПетров, Иван\t-5,5');
  });

  it('names a file after the local time', () => expect(defaultExportName(new Date(2025, 2, 9, 7, 5))).toBe('2025-03-09 07-05'));
});

describe('client export rows', () => {
  const context = {
    isTaxi: false,
    ratings: { 1: { id: 1, name: 'Надёжный' }, 2: { id: 2, name: 'VIP' } },
    attractions: { 5: { id: 5, label: 'Instagram' } },
    typeName: (type: number) => (type ? 'Юр. лицо' : 'Физ. лицо'),
    date: (value: unknown) => (value ? String(value).slice(0, 10) : ''),
  };

  it('joins rating names, names the source and keeps amounts as numbers', () => {
    const row = clientExportRow(
      { id: 7, name: 'Иван', type: 0, phone: '+77012345678', ticks: [{ id: 1, tick: 1 }, { id: 2, tick: 2 }], attraction: 5, orders_amount: '1500.50', bonus: { id: 1, amount: '' }, created_at: '2025-01-02T10:00:00Z' },
      context,
    );
    expect(row).toMatchObject({ id: 7, type: 'Физ. лицо', ticks: 'Надёжный, VIP', attraction: 'Instagram', orders_amount: 1500.5, bonus: 0, created_at: '2025-01-02' });
  });

  it('taxi tenants get rental time and balance instead of bonuses and order figures', () => {
    expect(clientExportKeys(true)).toContain('balance');
    expect(clientExportKeys(true)).not.toContain('bonus');
    expect(clientExportKeys(false)).toEqual(['id', 'name', 'type', 'phone', 'created_at', 'ticks', 'bonus', 'last_rent_date', 'attraction', 'orders_count', 'orders_amount']);
  });
});
