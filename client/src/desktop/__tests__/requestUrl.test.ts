import { describe, expect, it } from 'vitest';

import { buildRequestUrl } from '../http/utils/buildRequestUrl';
import { encodeQueryParams } from '../http/utils/encodeQueryParams';

describe('buildRequestUrl', () => {
  it.each([
    ['http://127.0.0.1:8787', '/v1/crm/requests/', 'http://127.0.0.1:8787/v1/crm/requests/'],
    ['http://127.0.0.1:8787/', '/v1/crm/requests/', 'http://127.0.0.1:8787/v1/crm/requests/'],
    ['http://127.0.0.1:8787//', 'v1/crm/requests/', 'http://127.0.0.1:8787/v1/crm/requests/'],
    ['https://api.tovu.cloud/base/', '//v1/x/', 'https://api.tovu.cloud/base/v1/x/'],
    ['http://127.0.0.1:8787', 'https://other.example/a/', 'https://other.example/a/'],
    ['http://127.0.0.1:8787', 'HTTP://OTHER.example/a', 'HTTP://OTHER.example/a'],
    [undefined, '/v1/x/', '/v1/x/'],
    ['', 'v1/x/', 'v1/x/'],
  ])('joins %s and %s', (base, url, expected) => {
    expect(buildRequestUrl(base, url)).toBe(expected);
  });

  it('appends the query with ? or &', () => {
    expect(buildRequestUrl('http://h', '/v1/x/', { page: 2 })).toBe('http://h/v1/x/?page=2');
    expect(buildRequestUrl('http://h', '/v1/x/?a=1', { page: 2 })).toBe('http://h/v1/x/?a=1&page=2');
    expect(buildRequestUrl('http://h', '/v1/x/', { page: null })).toBe('http://h/v1/x/');
  });
});

describe('encodeQueryParams', () => {
  it('joins lists with a form-encoded comma and skips empty values', () => {
    expect(encodeQueryParams({ ids: [1, 2], page: null })).toBe('ids=1%2C2');
    expect(encodeQueryParams({ a: undefined, b: 0, c: false, d: '' })).toBe('b=0&c=false&d=');
  });

  it('form-encodes names and values', () => {
    expect(encodeQueryParams({ search: 'Canon 5D & lens', 'x y': 'ä/ö?' })).toBe(
      'search=Canon+5D+%26+lens&x+y=%C3%A4%2F%C3%B6%3F',
    );
    expect(encodeQueryParams(new URLSearchParams([['a', '1'], ['a', '2']]))).toBe('a=1&a=2');
    expect(encodeQueryParams(undefined)).toBe('');
  });
});
