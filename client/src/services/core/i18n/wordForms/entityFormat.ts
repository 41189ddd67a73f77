import type { FormName } from './builtInWordForms';

const CASES = ['nominative', 'genitive', 'dative', 'accusative', 'instrumental', 'prepositional'];

export interface EntityFormat {
  form: FormName;
  capital: boolean;
}

/**
 * Reads a placeholder format such as "genitive, plural" or "capital, accusative": at most one
 * case, "plural" after the case, "capital" first or last. Anything else is not an entity format.
 */
export function parseEntityFormat(format: string): EntityFormat | null {
  const words = format.split(',').map((word) => word.trim()).filter(Boolean);
  let capital = false;
  if (words[0] === 'capital') {
    capital = true;
    words.shift();
  } else if (words[words.length - 1] === 'capital') {
    capital = true;
    words.pop();
  }
  let plural = false;
  if (words[words.length - 1] === 'plural') {
    plural = true;
    words.pop();
  }
  if (words.length > 1 || (words.length === 1 && !CASES.includes(words[0]))) return null;
  const grammaticalCase = words[0] ?? 'nominative';
  return { form: `${grammaticalCase}_${plural ? 'plural' : 'singular'}` as FormName, capital };
}
