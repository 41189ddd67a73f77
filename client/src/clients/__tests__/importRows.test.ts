import { describe, expect, it } from 'vitest';
import { mappingDone, mappingReducer, startMapping } from '../utils/importSteps';
import { buildImportRows, freeColumns, importErrors, readCsvHeader, readCsvRows } from '../utils/importRows';

describe('import rows', () => {
  const rows = [
    { 'ФИО': 'Иван Петров', 'Телефон': 87012345678, 'Почта': '', 'ИИН': '900101300123' },
    { 'ФИО': 'Анна', 'Телефон': '+77019998877' },
  ];

  it('every row carries every target field; skipped fields and empty cells are empty texts', () => {
    const mapped = buildImportRows('individual', rows, { name: 'ФИО', phone: 'Телефон', email: 'Почта', iin: 'ИИН', attraction_method: null });
    expect(mapped[0]).toEqual({
      name: 'Иван Петров', phone: '87012345678', email: '', attraction_method: '', iin: '900101300123',
      document_number: '', issue_date: '', issue_date_end: '', birth_date: '', issuer: '', created_at: '',
    });
    expect(Object.keys(mapped[1])).toHaveLength(11);
    expect(mapped[1].iin).toBe('');
  });

  it('a company row has the company fields', () => {
    const [row] = buildImportRows('legal', [{ A: 'ТОО Ромашка', B: '123456789012' }], { name: 'A', bin: 'B' });
    expect(row).toMatchObject({ name: 'ТОО Ромашка', bin: '123456789012', director: '', bik: '' });
    expect(row).not.toHaveProperty('iin');
  });

  it('a mapped column cannot be chosen again until it is freed', () => {
    expect(freeColumns(['A', 'B', 'C'], { name: 'B', phone: null })).toEqual(['A', 'C']);
    expect(freeColumns(['A', 'B', 'C'], {})).toEqual(['A', 'B', 'C']);
  });
});

describe('import errors', () => {
  it.each([
    [{ errors: [] }, []],
    [{ errors: [{ row: 2, column: 'phone', info: 'Неверный номер' }] }, [{ row: 2, column: 'phone', info: 'Неверный номер' }]],
    [
      { data: [{}, { phone: ['Неверный номер', 'Уже есть'] }, null, { iin: 'Не 12 цифр' }] },
      [
        { row: 2, column: 'phone', info: 'Неверный номер' },
        { row: 2, column: 'phone', info: 'Уже есть' },
        { row: 4, column: 'iin', info: 'Не 12 цифр' },
      ],
    ],
    [
      { data: [{ phone: ['x'] }], errors: [{ row: 1, column: 'phone', info: 'x' }] },
      [{ row: 1, column: 'phone', info: 'x' }],
    ],
    [null, []],
  ])('%j → %j', (answer, expected) => expect(importErrors(answer)).toEqual(expected));
});

describe('CSV reading', () => {
  const text = '\uFEFFname, phone ,note\n"Петров, Иван",+7701,"he said ""hi"""\n , , \nАнна,+7702\n';

  it('reads the header and the rows, quotes and blanks as the format says', () => {
    expect(readCsvHeader(text)).toEqual(['name', 'phone', 'note']);
    expect(readCsvRows(text)).toEqual([
      { name: 'Петров, Иван', phone: '+7701', note: 'he said "hi"' },
      { name: 'Анна', phone: '+7702', note: '' },
    ]);
  });

  it('a text with a header only has no rows', () => expect(readCsvRows('a,b\n\n')).toEqual([]));
});

describe('mapping steps', () => {
  const fields = ['name', 'phone', 'email'];

  it('adds, skips, refuses a used column, and Back frees the column again', () => {
    let state = startMapping(fields);
    state = mappingReducer(state, { type: 'add', column: 'ФИО' });
    expect(mappingReducer(state, { type: 'add', column: 'ФИО' })).toBe(state);
    state = mappingReducer(state, { type: 'skip' });
    expect(state).toMatchObject({ step: 2, mapping: { name: 'ФИО', phone: null } });
    state = mappingReducer(mappingReducer(state, { type: 'back' }), { type: 'back' });
    expect(state).toMatchObject({ step: 0, mapping: {} });
    state = mappingReducer(state, { type: 'add', column: 'Телефон' });
    state = mappingReducer(state, { type: 'add', column: 'ФИО' });
    state = mappingReducer(state, { type: 'add', column: 'Почта' });
    expect(mappingDone(state)).toBe(true);
    expect(mappingReducer(state, { type: 'skip' })).toBe(state);
    expect(mappingReducer(state, { type: 'reset' })).toEqual(startMapping(fields));
  });
});
