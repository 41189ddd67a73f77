/** What the sublease period dialog holds before it is sent. */
export interface SubleaseDraft {
  user: number | null | undefined;
  percent: string | number | null | undefined;
  /** "YYYY-MM-DD" or empty: an empty start means from the beginning, an empty end until now. */
  start_at: string | null | undefined;
  end_at: string | null | undefined;
}

export type SubleaseField = 'user' | 'percent' | 'end_at';
/** Translation keys of the dialog's errors, by field. */
export type SubleaseErrors = Partial<Record<SubleaseField, string>>;

/** The partner's share as sent: decimal point, comma accepted, 0-100; null when not a share. */
export function parsePercent(value: string | number | null | undefined): string | null {
  if (value === null || value === undefined) return null;
  const text = String(value).trim().replace(',', '.');
  if (!/^\d+(\.\d+)?$|^\.\d+$/.test(text)) return null;
  const number = Number(text);
  return Number.isFinite(number) && number >= 0 && number <= 100 ? text : null;
}

/** The dialog's rules: a partner and a share are required; an end may not lie before the start. */
export function subleaseErrors(draft: SubleaseDraft): SubleaseErrors {
  const errors: SubleaseErrors = {};
  if (!draft.user) errors.user = 'errors.required';
  const percent = draft.percent === null || draft.percent === undefined ? '' : String(draft.percent).trim();
  if (percent === '') errors.percent = 'errors.required';
  else if (parsePercent(percent) === null) errors.percent = 'catalog.sublease_tab.invalid_percent';
  if (draft.start_at && draft.end_at && draft.end_at < draft.start_at) errors.end_at = 'catalog.sublease_tab.end_before_start';
  return errors;
}
