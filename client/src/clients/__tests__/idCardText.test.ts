import { describe, expect, it } from 'vitest';
import { parseIdCardText, type IdCardFields } from '../utils/idCardText';

const CARD = [
  'ҚАЗАҚСТАН РЕСПУБЛИКАСЫ',
  'ЖЕКЕ КУӘЛІК',
  'ТЕГІ / ФАМИЛИЯ',
  'ЖҰМАБЕКОВА',
  'АТЫ / ИМЯ',
  'әсел',
  'ӘКЕСІНІҢ АТЫ / ОТЧЕСТВО',
  'ҚАЙРАТҚЫЗЫ',
  'ТУҒАН КҮНІ / ДАТА РОЖДЕНИЯ',
  '05.03.1990',
  'ЖСН / ИИН 900305400123',
  '045123456',
  'БЕРГЕН ОРГАН / ОРГАН ВЫДАЧИ',
  'МИНИСТЕРСТВО ВНУТРЕННИХ ДЕЛ РК',
  '12.01.2020 -\r\n 11.01.2030',
].join('\r\n');

describe('identity card text', () => {
  it('reads every field of a full card (carriage returns dropped)', () => {
    expect(parseIdCardText(CARD)).toEqual({
      name: 'Әсел Жұмабекова Қайратқызы',
      birth_date: '1990-03-05',
      iin: '900305400123',
      document_number: '045123456',
      issuer_manual: 'МИНИСТЕРСТВО ВНУТРЕННИХ ДЕЛ РК',
      issue_date: '2020-01-12',
      issue_date_end: '2030-01-11',
    });
  });

  const cases: [rule: string, text: string, expected: IdCardFields][] = [
    // name parts
    ['no middle name: given name and surname with one space', 'ФАМИЛИЯ\nИВАНОВ\nИМЯ\nИВАН\n', { name: 'Иван Иванов' }],
    ['no given name: no leading space', 'ФАМИЛИЯ\nИВАНОВ\nОТЧЕСТВО\nПЕТРОВИЧ', { name: 'Иванов Петрович' }],
    ['keywords and letters matched without regard to case', 'фамилия\nsmith\nимя\nJOHN', { name: 'John Smith' }],
    ['"ТЕГ" stands in when "ФАМИЛИЯ" is missing', 'ТЕГІ\nсмағұлов', { name: 'Смағұлов' }],
    ['"ФАМИЛИЯ" wins over an earlier "ТЕГ"', 'ТЕГ\nБЕКОВ\nФАМИЛИЯ\nСЕРІКОВ', { name: 'Серіков' }],
    ['a word on the keyword line is not taken', 'ФАМИЛИЯ ИВАНОВ\nПЕТРОВ', { name: 'Петров' }],
    ['lines that do not start with a letters-only word are passed over', 'ФАМИЛИЯ\n12 34\nИВАНОВ2\n  ЁЛКИН', { name: 'Ёлкин' }],
    ['Kazakh letters are letters, lower-cased after the first', 'ИМЯ\nҮҢҒҺӨІ', { name: 'Үңғһөі' }],
    // birth date
    ['birth date: the first date after the keyword', '01.02.2003\nДАТА РОЖДЕНИЯ: 04.05.1999 10.10.2010', { birth_date: '1999-05-04' }],
    ['birth date keyword is matched as written (capitals)', 'дата рождения 04.05.1999', {}],
    // IIN
    ['IIN: the first 12 digits after "ИИН"', '123456789012\nИИН 900305400123', { iin: '900305400123' }],
    ['IIN: digits right after the keyword, even in a longer run', 'ИИН:9003054001239', { iin: '900305400123' }],
    ['IIN: else the first stand-alone 12-digit number', 'номер 1234567890123 и 880101300555 выдан', { iin: '880101300555' }],
    // document number
    ['document number: the first stand-alone 9-digit number', '0451234567 ; 045123456 ; 999999999', { document_number: '045123456' }],
    ['a 12-digit number holds no document number', '880101300555', { iin: '880101300555' }],
    // issuer
    ['issuer: the line after "ОРГАН ВЫДАЧИ"', 'ОРГАН ВЫДАЧИ\n  МВД РК  \nдалее', { issuer_manual: 'МВД РК' }],
    ['issuer: the line after "БЕРГЕН ОРГАН"', 'БЕРГЕН ОРГАН\nҚР ІІМ', { issuer_manual: 'ҚР ІІМ' }],
    ['issuer keyword at the very end yields nothing', 'ОРГАН ВЫДАЧИ', {}],
    // issue and expiry dates
    ['period: the first two dates joined by a dash', '05.03.1990\n12.01.2020 - 11.01.2030\n01.01.2031-01.01.2041', { issue_date: '2020-01-12', issue_date_end: '2030-01-11' }],
    ['period: line breaks around the dash', '12.01.2020\n-\n11.01.2030', { issue_date: '2020-01-12', issue_date_end: '2030-01-11' }],
    ['dates without a dash between them are no period', '12.01.2020 11.01.2030', {}],
    // nothing
    ['an empty or blank text yields nothing', '  \r\n ', {}],
  ];

  it.each(cases)('%s', (_rule, text, expected) => expect(parseIdCardText(text)).toEqual(expected));
});
