import type { ApiClient } from '../../../services/core/api/ApiClient';

export interface Call {
  method: string;
  path: string;
  body?: unknown;
  options?: any;
}

type Answer = unknown | ((call: Call) => unknown);

/** Records what is sent; answers by "METHOD path" (a function may throw or wait). */
export function fakeApi(answers: Record<string, Answer> = {}) {
  const calls: Call[] = [];
  const respond = (method: string) => async (path: string, ...rest: any[]) => {
    const hasBody = method !== 'get' && method !== 'delete';
    const call: Call = { method, path, body: hasBody ? rest[0] : undefined, options: hasBody ? rest[1] : rest[0] };
    calls.push(call);
    const answer = answers[`${method.toUpperCase()} ${path}`];
    return { data: typeof answer === 'function' ? await (answer as (call: Call) => unknown)(call) : (answer ?? {}) };
  };
  const api = { get: respond('get'), post: respond('post'), patch: respond('patch'), put: respond('put'), delete: respond('delete') };
  return { api: api as unknown as ApiClient, calls };
}

/** A file of the given size without allocating its bytes twice. */
export function sizedFile(name: string, size: number, type = ''): File {
  return new File([new Uint8Array(size)], name, { type });
}

export const formFields = (form: unknown) => [...(form as FormData).entries()].map(([key, value]) => [key, value instanceof File ? `file:${value.name}` : value]);
