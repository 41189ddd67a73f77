import { describe, expect, it } from 'vitest';
import { readableTextColour, ratingColour } from '../utils/badgeColours';
import { buildClientBody, passportRecord } from '../utils/clientBody';
import { initials } from '../utils/initials';
import { discountLabel } from '../utils/discountLabel';
import { conditionBody, conditionNumber, conditionProblem, conditionsList, isTemplate } from '../utils/conditions';
import { clientFieldErrors, splitFieldErrors } from '../utils/fieldErrors';
import { planRatingNotes } from '../utils/ratingNotes';

describe('client body', () => {
  it('normalises the phone, drops undefined keys, read-only figures and the parts saved separately', () => {
    const body = buildClientBody({
      id: 4,
      orders_amount: '100.00',
      created_at: '2025-01-01T00:00:00Z',
      name: 'Иван',
      type: 0,
      phone: '8 701 234 56 78',
      email: undefined,
      ticks: [3],
      notes: { 3: { tick: 3, body: 'x' } },
      avatar: { file: 'x' },
      files: [1],
      individual: { iin: '900101300123', birth_date: undefined },
    });
    expect(body).toEqual({ name: 'Иван', type: 0, phone: '+77012345678', ticks: [3], individual: { iin: '900101300123' }, legal: {} });
  });

  it.each([[null], ['none'], [[1]]])('a passport block %j is sent as {}', (value) => {
    expect(buildClientBody({ name: 'A', individual: value, legal: value })).toMatchObject({ individual: {}, legal: {} });
  });

  it.each([
    ['Паспорт не найден', {}],
    [null, {}],
    [{ iin: '1' }, { iin: '1' }],
  ])('a passport answer %j reads as %j', (answer, expected) => expect(passportRecord(answer)).toEqual(expected));
});

describe('initials', () => {
  it.each([
    ['Иван Петров Сергеевич', 'ИП'],
    ['ТОО «Арман-Строй»', 'ТА'],
    ['  "Ақ жол"  ', 'АЖ'],
    ['«»', ''],
  ])('%s -> %s', (name, expected) => expect(initials(name)).toBe(expected));
});

describe('standing discount', () => {
  it.each([
    [{ name: 'Студенты', discount: '10.00', discount_type: 0 }, 'Студенты (10%)'],
    [{ name: 'Постоянные', discount: '500.50', discount_type: 1 }, 'Постоянные (500.5 ₸)'],
  ])('%j is shown as %s', (rule, label) => expect(discountLabel(rule, '₸')).toBe(label));

  it('a chosen discount is sent, a cleared one as null', () => {
    expect(buildClientBody({ name: 'A', discount: 4 })).toMatchObject({ discount: 4 });
    expect(buildClientBody({ name: 'A', discount: null })).toMatchObject({ discount: null });
  });
});

describe('rating notes', () => {
  it('creates new notes with text, updates stored ones, deletes emptied ones', () => {
    const plan = planRatingNotes(
      {
        1: { tick: 1, body: 'новая' },
        2: { id: 20, tick: 2, body: 'правка' },
        3: { id: 30, tick: 3, body: '  ' },
        4: { tick: 4, body: '' },
        9: { id: 90, tick: 9, body: 'рейтинг снят' },
      },
      [
        { id: 101, tick: 1 },
        { id: 102, tick: 2 },
        { id: 103, tick: 3 },
        { id: 104, tick: 4 },
      ],
    );
    expect(plan).toEqual({ create: [{ relation: 101, body: 'новая' }], update: [{ id: 20, body: 'правка' }], remove: [30] });
  });
});

describe('working conditions', () => {
  const template = { id: 1, parent: null, client: null, request: null, condition: 0 as const, value: '10', split_client: 0, split_company: 0 };

  it.each([
    [[template], 1],
    [{ results: [template, template] }, 2],
    [template, 1],
    [null, 0],
    ['', 0],
  ])('reads %j as a list of %d', (answer, length) => expect(conditionsList(answer)).toHaveLength(length));

  it.each([
    ['15', '15'],
    ['12.5', '12.50'],
    [7, '7'],
    ['x', '0'],
  ])('value %j shows as %s', (value, shown) => expect(conditionNumber(value)).toBe(shown));

  it.each([
    [{ condition: 0, value: '' }, 'value_required'],
    [{ condition: 1, value: null }, 'value_required'],
    [{ condition: 1, value: '5000' }, null],
    [{ condition: 2, split_client: 70, split_company: 30 }, null],
    [{ condition: 2, split_client: 70, split_company: 20 }, 'split_sum'],
  ] as const)('%j → %s', (draft, problem) => expect(conditionProblem(draft)).toBe(problem));

  it('a split is sent with "0" as value, others without shares', () => {
    expect(conditionBody({ condition: 2, split_client: 60, split_company: 40, value: '9' })).toEqual({
      parent: null, request: null, client: null, condition: 2, value: '0', split_client: 60, split_company: 40,
    });
    expect(conditionBody({ condition: 0, value: 15, split_client: 50 }, { parent: 1, client: 7 })).toEqual({
      parent: 1, request: null, client: 7, condition: 0, value: '15', split_client: 0, split_company: 0,
    });
  });

  it('only conditions tied to nothing are templates', () => {
    expect(isTemplate(template)).toBe(true);
    expect(isTemplate({ ...template, client: 3 })).toBe(false);
    expect(isTemplate({ ...template, parent: 1 })).toBe(false);
  });
});

describe('service field errors', () => {
  const known = (path: string[]) => ['name', 'phone', 'individual.iin'].includes(path.join('.'));

  it('puts messages on known fields, nested blocks included, and the rest above the form', () => {
    const { fields, general } = splitFieldErrors(
      { phone: ['Неверный номер телефона'], individual: { iin: ['Уже есть'] }, unknown_field: ['?'], detail: 'Ошибка', code: 'invalid' },
      known,
    );
    expect(fields).toEqual([
      { name: ['phone'], errors: ['Неверный номер телефона'] },
      { name: ['individual', 'iin'], errors: ['Уже есть'] },
    ]);
    expect(general).toEqual(['?', 'Ошибка']);
  });
});

describe('rating badges', () => {
  it.each([
    ['#52c41a', '#52c41a', '#000000'],
    ['#A8071A', '#a8071a', '#ffffff'],
    ['#fff', '#ffffff', '#000000'],
    ['#000080', '#000080', '#ffffff'],
    ['red', '#8c8c8c', '#000000'],
  ])('%s → %s with %s text', (input, colour, text) => {
    expect(ratingColour(input)).toBe(colour);
    expect(readableTextColour(input)).toBe(text);
  });
});

describe('client form errors from the service', () => {
  it.each([
    [{ document_number: ['Документ уже есть'] }, 0, [{ name: ['individual', 'document_number'], errors: ['Документ уже есть'] }]],
    [{ bin: ['Неверный БИН'] }, 1, [{ name: ['legal', 'bin'], errors: ['Неверный БИН'] }]],
    [{ legal: { bik: ['Не длиннее 8'] } }, 0, [{ name: ['legal', 'bik'], errors: ['Не длиннее 8'] }]],
    [{ extra: { field_a: ['Обязательное поле'] } }, 0, [{ name: ['extra', 'field_a'], errors: ['Обязательное поле'] }]],
    [{ phone: ['Телефон уже занят'] }, 0, [{ name: ['phone'], errors: ['Телефон уже занят'] }]],
  ])('%j (type %d) lands on %j', (body, type, fields) => {
    expect(clientFieldErrors(body, type, ['field_a']).fields).toEqual(fields);
  });
});
