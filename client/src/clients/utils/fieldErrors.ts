export interface FormFieldError {
  name: (string | number)[];
  errors: string[];
}

const GENERAL = new Set(['detail', 'non_field_errors', 'code', 'message', 'error']);

function texts(value: unknown): string[] | null {
  if (typeof value === 'string') return [value];
  if (Array.isArray(value) && value.every((entry) => typeof entry === 'string')) return value as string[];
  return null;
}

/**
 * A refused save's body split into messages for the form's fields (nested blocks such as
 * `individual.iin` too) and the rest, which is shown above the form.
 */
export function splitFieldErrors(body: unknown, knownFields: (path: string[]) => boolean): { fields: FormFieldError[]; general: string[] } {
  const fields: FormFieldError[] = [];
  const general: string[] = [];
  const walk = (value: unknown, path: string[]) => {
    const messages = texts(value);
    if (messages) {
      if (path.length && !GENERAL.has(path[path.length - 1]) && knownFields(path)) fields.push({ name: path, errors: messages });
      else if (path[path.length - 1] !== 'code') general.push(...messages);
      return;
    }
    if (value && typeof value === 'object' && !Array.isArray(value)) {
      for (const [key, entry] of Object.entries(value)) walk(entry, [...path, key]);
    }
  };
  walk(body, []);
  return { fields, general };
}

const TOP_FIELDS = new Set(['name', 'type', 'phone', 'email', 'attraction', 'discount', 'ticks', 'avatar', 'signed', 'sign_date', 'sign_expires']);
export const INDIVIDUAL_FIELDS = ['iin', 'birth_date', 'document_number', 'issuer_manual', 'issue_date', 'issue_date_end'];
export const LEGAL_FIELDS = ['bin', 'address', 'director', 'iban', 'bank', 'bik'];

/**
 * Field messages of a refused client save, placed on the client form's fields: document fields
 * reported without their block go to the block of the client's type; custom fields live under
 * `extra`.
 */
export function clientFieldErrors(body: unknown, type: number, customFields: string[] = []) {
  const source = body && typeof body === 'object' && !Array.isArray(body) ? { ...(body as Record<string, unknown>) } : body;
  if (source && typeof source === 'object' && !Array.isArray(source)) {
    const record = source as Record<string, unknown>;
    const [block, names] = type === 1 ? ['legal', LEGAL_FIELDS] : ['individual', INDIVIDUAL_FIELDS];
    for (const name of names) {
      if (name in record && !TOP_FIELDS.has(name)) {
        record[block] = { ...((record[block] as object) ?? {}), [name]: record[name] };
        delete record[name];
      }
    }
  }
  return splitFieldErrors(source, (path) => {
    if (path.length === 1) return TOP_FIELDS.has(path[0]);
    if (path.length !== 2) return false;
    if (path[0] === 'individual') return INDIVIDUAL_FIELDS.includes(path[1]);
    if (path[0] === 'legal') return LEGAL_FIELDS.includes(path[1]);
    return path[0] === 'extra' && customFields.includes(path[1]);
  });
}
