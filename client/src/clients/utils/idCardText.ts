/** What an identity card's recognised text yields for the client form. */
export interface IdCardFields {
  name?: string;
  iin?: string;
  birth_date?: string;
  document_number?: string;
  issue_date?: string;
  issue_date_end?: string;
  issuer_manual?: string;
}

const LETTERS = 'A-Za-zА-Яа-яЁёӘәҒғҚқҢңӨөҰұҮүҺһІі';
const DATE = '(\\d{2})\\.(\\d{2})\\.(\\d{4})';

const isoDay = (day: string, month: string, year: string) => `${year}-${month}-${day}`;

function capitalised(word: string): string {
  const lower = word.toLocaleLowerCase('ru');
  return lower.charAt(0).toLocaleUpperCase('ru') + lower.slice(1);
}

/** The first word of letters at the start of a line after the keyword (case-insensitive). */
function nameAfter(text: string, keyword: string): string | undefined {
  const match = new RegExp(`${keyword}[\\s\\S]*?\\n[ \\t]*([${LETTERS}]+)(?![${LETTERS}\\d])`, 'iu').exec(text);
  return match ? capitalised(match[1]) : undefined;
}

function dateAfter(text: string, keyword: string): string | undefined {
  const at = text.indexOf(keyword);
  if (at < 0) return undefined;
  const match = new RegExp(DATE).exec(text.slice(at + keyword.length));
  return match ? isoDay(match[1], match[2], match[3]) : undefined;
}

/** Reads the text recognised on a Kazakh identity card into form fields. */
export function parseIdCardText(raw: string): IdCardFields {
  const text = raw.replace(/\r/g, '').trim();
  const fields: IdCardFields = {};

  const surname = nameAfter(text, 'ФАМИЛИЯ') ?? nameAfter(text, 'ТЕГ');
  const given = nameAfter(text, 'ИМЯ');
  const middle = nameAfter(text, 'ОТЧЕСТВО');
  const name = [given, surname, middle].filter(Boolean).join(' ');
  if (name) fields.name = name;

  const birth = dateAfter(text, 'ДАТА РОЖДЕНИЯ');
  if (birth) fields.birth_date = birth;

  const iinAt = text.indexOf('ИИН');
  const iin = (iinAt >= 0 ? /\d{12}/.exec(text.slice(iinAt)) : null)?.[0] ?? /(?<!\d)\d{12}(?!\d)/.exec(text)?.[0];
  if (iin) fields.iin = iin;

  const documentNumber = /(?<!\d)\d{9}(?!\d)/.exec(text)?.[0];
  if (documentNumber) fields.document_number = documentNumber;

  const issuer = /(?:ОРГАН ВЫДАЧИ|БЕРГЕН ОРГАН)[^\n]*\n\s*([^\n]+)/.exec(text)?.[1]?.trim();
  if (issuer) fields.issuer_manual = issuer;

  const period = new RegExp(`${DATE}\\s*-\\s*${DATE}`).exec(text);
  if (period) {
    fields.issue_date = isoDay(period[1], period[2], period[3]);
    fields.issue_date_end = isoDay(period[4], period[5], period[6]);
  }
  return fields;
}
