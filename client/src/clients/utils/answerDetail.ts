import { isAxiosError } from 'axios';

/**
 * The `detail` text of a failed call's answer, also when the answer was asked for as a file
 * (a Blob): a refused download still carries the service's JSON message.
 */
export async function answerDetail(error: unknown): Promise<string | undefined> {
  if (!isAxiosError(error)) return undefined;
  let data: unknown = error.response?.data;
  if (typeof Blob !== 'undefined' && data instanceof Blob) {
    try {
      data = JSON.parse(await data.text());
    } catch {
      return undefined;
    }
  }
  const detail = data && typeof data === 'object' ? (data as { detail?: unknown }).detail : undefined;
  return typeof detail === 'string' && detail.trim() ? detail : undefined;
}
