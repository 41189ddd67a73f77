import { describe, expect, it } from 'vitest';
import { ExportAmount, cellText } from '../../../clients/utils/tableExport';
import { overpayment } from '../../orders/utils/orderListQuery';
import { money, moneyText, sameMoney, sumMoney } from '..';

// Each case gives a different figure when the amounts go through binary floating point.
describe('money on the screens stays exact', () => {
  it.each<[string, () => string, string]>([
    ['0.1 + 0.2', () => moneyText(sumMoney(['0.1', '0.2'])), '0.30'],
    ['a large sum', () => moneyText(sumMoney(['999999999999999.99', '0.01', '-0.02'])), '999999999999999.98'],
    ['many small amounts', () => moneyText(sumMoney(Array.from({ length: 1000 }, () => '0.10'))), '100.00'],
    ['a half rounded up', () => moneyText('2.675'), '2.68'],
    ['a half at the third place of 1.005', () => moneyText('1.005'), '1.01'],
    ['what was paid above the due amount', () => overpayment({ paid_amount: '999999999999999.99', price_discount: '999999999999999.98' }), '0.01'],
    ['nothing paid above it', () => overpayment({ paid_amount: '100', price_discount: '100.01' }), '0.00'],
    ['an amount in a Russian CSV cell', () => cellText(new ExportAmount(moneyText('999999999999999.99')), ','), '999999999999999,99'],
  ])('%s', (_name, figure, expected) => expect(figure()).toBe(expected));

  it('compares amounts by value, however they are written', () => {
    expect(sameMoney('1000.00', 1000)).toBe(true);
    expect(sameMoney('', '0')).toBe(true);
    expect(sameMoney('999999999999999.99', '999999999999999.98')).toBe(false);
    expect(money(sumMoney(['0.1', '0.2'])) === money('0.3')).toBe(true);
  });
});
