import type { AttachmentScope } from '../types/attachmentTypes';

const part = (value: unknown) => (value === null || value === undefined ? '' : String(value));

/** Content type, type, record id and id list joined by "|" (the ids by ","). */
export function scopeKey(scope: AttachmentScope): string {
  return [part(scope.content_type), part(scope.type), part(scope.object_id), (scope.object_id__in ?? []).join(',')].join('|');
}

export function sameScope(a: AttachmentScope | null | undefined, b: AttachmentScope | null | undefined): boolean {
  if (!a || !b) return a === b;
  return scopeKey(a) === scopeKey(b);
}

/** The scope as list query: only the values it has. */
export function scopeQuery(scope: AttachmentScope): Record<string, unknown> {
  const query: Record<string, unknown> = { content_type: scope.content_type };
  if (scope.object_id !== null && scope.object_id !== undefined && scope.object_id !== '') query.object_id = scope.object_id;
  if (scope.type) query.type = scope.type;
  if (scope.object_id__in?.length) query.object_id__in = [...scope.object_id__in];
  return query;
}

/** Form fields every upload carries: kind and record, and the sub-category when given. */
export function appendScope(form: FormData, scope: AttachmentScope, name?: string): void {
  form.append('content_type', scope.content_type);
  form.append('object_id', part(scope.object_id));
  if (name) form.append('name', name);
  if (scope.type) form.append('type', scope.type);
}
