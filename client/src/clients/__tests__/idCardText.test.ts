import { describe, expect, it } from 'vitest';
import { parseIdCardText } from '../utils/idCardText';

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
  it('reads every field of a full card', () => {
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

  it('without a middle name the name is given name and surname with one space', () => {
    const text = 'ФАМИЛИЯ\nИВАНОВ\nИМЯ\nИВАН\n';
    expect(parseIdCardText(text).name).toBe('Иван Иванов');
  });

  it('falls back to a stand-alone 12-digit number and to the "ТЕГ" keyword', () => {
    const fields = parseIdCardText('ТЕГІ\nsmith\nномер 880101300555 выдан');
    expect(fields.iin).toBe('880101300555');
    expect(fields.name).toBe('Smith');
  });

  it('an unreadable text yields nothing', () => expect(parseIdCardText('  \r\n ')).toEqual({}));
});
