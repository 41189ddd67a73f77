import { describe, expect, it } from 'vitest';

import { buildRequestHeaders } from '../http/utils/buildRequestHeaders';

const ORIGIN = 'https://app.tovu.cloud';

describe('buildRequestHeaders', () => {
  it('layers the shared group, the method group and the own headers', () => {
    const headers = {
      common: { Accept: 'application/json', 'X-Tenant-Id': '1' },
      get: { 'X-Tenant-Id': '2', 'X-Only-Get': 'yes' },
      post: { 'X-Only-Post': 'yes' },
      'X-Tenant-Id': 3,
      Authorization: 'Bearer t',
      'X-Dropped': null,
      put: {},
    };
    expect(buildRequestHeaders(headers, 'GET', false, ORIGIN)).toEqual({
      Accept: 'application/json',
      'X-Tenant-Id': '3',
      'X-Only-Get': 'yes',
      Authorization: 'Bearer t',
      Origin: ORIGIN,
      Referer: `${ORIGIN}/`,
    });
  });

  it('leaves the content type of a multipart body to the transport', () => {
    const headers = { common: { 'content-type': 'application/json' }, 'Content-Type': 'multipart/form-data' };
    const built = buildRequestHeaders(headers, 'PATCH', true, ORIGIN);
    expect(built).not.toHaveProperty('Content-Type');
    expect(built).not.toHaveProperty('content-type');
    expect(buildRequestHeaders(headers, 'PATCH', false, ORIGIN)['Content-Type']).toBe('multipart/form-data');
  });

  it('always presents the account site as origin and referrer', () => {
    const built = buildRequestHeaders({ origin: 'https://evil.example', Referer: 'x' }, 'POST', false, ORIGIN);
    expect(built).toEqual({ Origin: ORIGIN, Referer: `${ORIGIN}/` });
  });
});
