import { errorBody } from '../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../services/core/api/utils/firstBodyText';

const FIELDS = ['email', 'first_name', 'last_name', 'password'] as const;

/**
 * The invitation form's field errors from a failed accept: each named field gets its first
 * message; with none named, the password field shows `detail`, else the first of `token`.
 */
export type InviteField = (typeof FIELDS)[number];

export function inviteFieldErrors(error: unknown, generic: string): Array<{ name: InviteField; errors: string[] }> {
  const body = errorBody(error);
  const named = FIELDS.filter((field) => field in body).map((field) => ({ name: field, errors: [firstBodyText(body[field]) || generic] }));
  if (named.length) return named;
  const detail = typeof body.detail === 'string' && body.detail ? body.detail : firstBodyText(body.token);
  return [{ name: 'password' as const, errors: [detail || generic] }];
}
