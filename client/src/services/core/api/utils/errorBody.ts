import { isAxiosError } from 'axios';

export type ErrorBody = Record<string, unknown>;

/** The JSON error body of a failed call; any other body counts as empty. */
export function errorBody(error: unknown): ErrorBody {
  if (!isAxiosError(error)) return {};
  const data = error.response?.data;
  return data && typeof data === 'object' && !Array.isArray(data) && !(data instanceof Blob) ? (data as ErrorBody) : {};
}

export function errorStatus(error: unknown): number | undefined {
  return isAxiosError(error) ? error.response?.status : undefined;
}

/** No response arrived at all (connection lost, service down, blocked). */
export function isConnectionError(error: unknown): boolean {
  return isAxiosError(error) && !error.response && error.code === 'ERR_NETWORK';
}
