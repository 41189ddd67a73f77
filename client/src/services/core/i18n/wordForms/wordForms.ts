import { BUILT_IN_WORD_FORMS, FORM_NAMES, type FormName, type WordForms } from './builtInWordForms';

type Table = Record<string, Record<string, WordForms>>;

export interface EntityLabel {
  key: string;
  language: string;
  [form: string]: unknown;
}

let table: Table = structuredClone(BUILT_IN_WORD_FORMS);

/** Replaces whole entries with the tenant's labels; keys or languages we do not know are ignored. */
export function applyLabels(labels: EntityLabel[]): void {
  for (const label of labels) {
    const entries = table[label.language];
    if (!entries || !(label.key in entries)) continue;
    entries[label.key] = Object.fromEntries(
      FORM_NAMES.filter((name) => typeof label[name] === 'string' && label[name] !== '').map((name) => [name, label[name]]),
    ) as WordForms;
  }
}

/** Back to the built-in forms (another tenant signs in). */
export function resetLabels(): void {
  table = structuredClone(BUILT_IN_WORD_FORMS);
}

export function isEntityKey(key: string): boolean {
  return key in table.ru;
}

function capitalise(word: string, language: string): string {
  return word ? word.charAt(0).toLocaleUpperCase(language) + word.slice(1) : word;
}

/** One form of a kind's name in a language (Russian when the language has no table). */
export function wordForm(key: string, form: FormName, language = 'ru', upper = false): string | undefined {
  const entries = table[language] ?? table.ru;
  const word = entries[key]?.[form];
  return word === undefined ? undefined : upper ? capitalise(word, language) : word;
}
