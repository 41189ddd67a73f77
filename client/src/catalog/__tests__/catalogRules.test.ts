import { describe, expect, it } from 'vitest';
import { buildCategoryTree } from '../utils/categoryTree';
import { durationSeconds, durationText, formatPeriodLength, joinDuration, splitDuration } from '../utils/duration';
import { followStockPrice, pictureUpload, productBody, recordBody } from '../utils/requestBody';
import { statisticsTiles } from '../utils/statisticsTiles';
import { hasAllWeekdays, isStandardRow, reorderPage } from '../utils/tariffOrder';
import { fieldsClearedFor, followVehicleName } from '../utils/vehicleRules';

const abbreviation = (unit: string) => ({ year: 'y.', month: 'mo.', day: 'd.', hour: 'h.', minute: 'min.' })[unit]!;

describe('durations', () => {
  it.each([
    [0, '00:00:00'],
    [59, '00:00:59'],
    [3600, '01:00:00'],
    [86400, '1 00:00:00'],
    [90000, '1 01:00:00'],
    [1999 * 86400 + 23 * 3600 + 59 * 60, '1999 23:59:00'],
  ])('%i seconds travel as "%s" and back', (seconds, text) => {
    expect(durationText(seconds)).toBe(text);
    expect(durationSeconds(text)).toBe(seconds);
  });

  it.each([
    [86400, 86400],
    ['2 days, 03:00:00', 2 * 86400 + 3 * 3600],
    ['00:30:00.500000', 1800],
    ['-1 23:00:00', -3600],
    ['3600', 3600],
    ['garbage', 0],
    [null, 0],
  ])('reads %j as %i seconds', (value, seconds) => {
    expect(durationSeconds(value)).toBe(seconds);
  });

  it.each([
    [90000, '1 d. 1 h.'],
    [31 * 86400, '1 mo. 1 d.'],
    [365 * 86400 + 61, '1 y. 1 min.'],
    [59, '0 d.'],
    [0, '0 d.'],
  ])('%i seconds are shown as "%s"', (seconds, text) => {
    expect(formatPeriodLength(seconds, abbreviation, `0 ${abbreviation('day')}`)).toBe(text);
  });

  it('form fields split and join a length', () => {
    expect(splitDuration(90060)).toEqual({ days: 1, hours: 1, minutes: 1 });
    expect(joinDuration({ days: 1, hours: 1, minutes: 1 })).toBe(90060);
  });
});

describe('tariff order', () => {
  const page = Array.from({ length: 10 }, (_, i) => ({ id: 100 + i }));

  it('dragging the first row of page 2 to the second place numbers the page from 11', () => {
    const rows = reorderPage(page, 0, 1, 2, 10);
    expect(rows.map((row) => [row.id, row.order])).toEqual([
      [101, 11], [100, 12], [102, 13], [103, 14], [104, 15], [105, 16], [106, 17], [107, 18], [108, 19], [109, 20],
    ]);
    expect(isStandardRow(2, 0)).toBe(false);
    expect(isStandardRow(1, 0)).toBe(true);
  });

  it.each([
    [[0, 1, 2, 3, 4, 5, 6], true],
    [[6, 5, 4, 3, 2, 1, 0], true],
    [[0, 4], false],
    [null, false],
  ])('weekdays %j are all days: %s', (weekdays, all) => {
    expect(hasAllWeekdays(weekdays)).toBe(all);
  });
});

describe('record bodies', () => {
  it('a product body drops undefined keys and an empty term, trims the article, keeps extra an object', () => {
    const file = new Blob(['x']);
    expect(productBody({ name: 'Cam', unique_id: '  A-1 ', lifetime: '', extra: undefined, comment: undefined, image: file })).toEqual({
      body: { name: 'Cam', unique_id: 'A-1', extra: {} },
      image: file,
    });
    expect(productBody({ name: 'Cam', unique_id: '   ' }).body.unique_id).toBeNull();
    expect(recordBody({ name: 'x', lifetime: 12, extra: { color: 'red' } }).body).toEqual({ name: 'x', lifetime: 12, extra: { color: 'red' } });
  });

  it.each([
    ['a new file is uploaded', new Blob(['x']), true, 'blob'],
    ['a cleared picture is removed', null, true, ''],
    ['no picture before and none now sends nothing', null, false, undefined],
    ['the stored picture sends nothing', 'http://x/a.png', true, undefined],
  ])('%s', (_name, image, had, expected) => {
    const upload = pictureUpload(image, had);
    expect(upload instanceof Blob ? 'blob' : upload).toBe(expected);
  });

  it.each([
    ['untouched stock follows the purchase price', '100', '120', '100', '120'],
    ['a stock price set apart stays', '100', '120', '90', '90'],
    ['an empty stock price follows', '100', '120', '', '120'],
    ['a first purchase price fills the stock price', undefined, '50', undefined, '50'],
  ])('%s', (_name, previous, next, stock, expected) => {
    expect(followStockPrice(previous, next, stock)).toBe(expected);
  });
});

describe('vehicles', () => {
  it.each([
    ['an empty name takes make and model', '', 'Kia Rio', 'Kia Rio'],
    ['the automatic name follows', 'Toyota Camry', 'Kia Rio', 'Kia Rio'],
    ['a name typed by hand stays', 'My taxi', 'Kia Rio', 'My taxi'],
  ])('%s', (_name, name, next, expected) => {
    expect(followVehicleName(name, 'Toyota Camry', next)).toBe(expected);
  });

  it('a scooter has no make, plate or mileage; a car loses only the VIN', () => {
    expect(fieldsClearedFor('SCOOTER')).toEqual(expect.arrayContaining(['car.brand', 'car.number', 'car.tech_passport', 'extra.total_distance']));
    expect(fieldsClearedFor('CAR')).toEqual(['extra.vin']);
  });
});

describe('categories and statistics', () => {
  it('a category whose parent is unknown, or in a cycle, is a root; children keep list order', () => {
    const tree = buildCategoryTree([
      { id: 1, name: 'Photo', parent: null },
      { id: 2, name: 'Lenses', parent: 1 },
      { id: 3, name: 'Orphan', parent: 99 },
      { id: 4, name: 'Bodies', parent: 1 },
      { id: 5, name: 'A', parent: 6 },
      { id: 6, name: 'B', parent: 5 },
    ]);
    expect(tree.map((node) => node.id)).toEqual([1, 3, 5, 6]);
    expect(tree[0].children.map((node) => node.id)).toEqual([2, 4]);
  });

  it('tiles add company and sublease counts and round shares; nothing gives 0%', () => {
    const block = { count: 2, count_free: 1, count_reserved: 0, count_inrent: 1, count_broken: 0, count_repair: 0, count_warehouse: 0 };
    const tiles = statisticsTiles({ company: block, sublease: { ...block, count: 1, count_free: 0, count_inrent: 0 } }, false);
    expect(tiles.slice(0, 4).map((tile) => [tile.label, tile.value, tile.share])).toEqual([
      ['catalog.tiles.count', 3, '100%'], ['catalog.tiles.count_free', 1, '33%'], ['catalog.tiles.count_reserved', 0, '0%'], ['catalog.tiles.count_inrent', 1, '33%'],
    ]);
    expect(statisticsTiles(null, true)[1]).toEqual({ key: 'count_free', label: 'catalog.tiles.taxi.count_free', value: 0, share: '0%' });
  });
});
