import { describe, expect, it } from 'vitest';
import { ResourceService } from '../ResourceService';
import { firstBodyText } from '../utils/firstBodyText';
import { joinListParams } from '../utils/joinListParams';
import { parseUrlFilters, stringifyUrlFilters } from '../utils/parseUrlFilters';
import { throttleDelay, throttleWaitSeconds } from '../utils/throttleDelay';
import { UPLOAD_LIMIT_BYTES, uploadSize } from '../utils/uploadSize';

describe('throttle delay', () => {
  it.each([
    ['3', undefined, 3],
    ['0', 'Request was throttled. Expected available in 7 seconds.', 7],
    ['abc', 'wait 12s', 12],
    [undefined, 'Expected available in 120 seconds.', 120],
    [undefined, 'no number here', 5],
    [undefined, undefined, 5],
    ['-4', undefined, 5],
    [' ', '1 then 2 then 9.', 9],
  ])('retry-after %j, detail %j → %d s', (header, detail, seconds) => {
    expect(throttleWaitSeconds(header, detail)).toBe(seconds);
  });

  it('caps the wait at 60 s and adds up to 1 s of jitter', () => {
    expect(throttleDelay(undefined, 'Expected available in 120 seconds.', () => 0)).toBe(60_000);
    expect(throttleDelay(undefined, 'Expected available in 120 seconds.', () => 0.999)).toBe(60_999);
    expect(throttleDelay('1', undefined, () => 0.5)).toBe(1500);
    expect(throttleDelay(undefined, undefined, () => 0)).toBe(5000);
  });
});

describe('first text of a body', () => {
  it.each([
    [{ name: ['Name is required.'] }, 'Name is required.'],
    [{ detail: 'Wrong password' }, 'Wrong password'],
    [{ code: 'no_active_account', detail: 'Wrong e-mail or password' }, 'Wrong e-mail or password'],
    [{ code: 'throttled' }, 'throttled'],
    [{ items: [{ price: ['Must be positive'] }] }, 'Must be positive'],
    [['first', 'second'], 'first'],
    ['plain text', 'plain text'],
    [{}, ''],
    [[], ''],
    [{ count: 3 }, ''],
    [null, ''],
    [undefined, ''],
  ])('%j → %j', (body, text) => {
    expect(firstBodyText(body)).toBe(text);
  });
});

describe('getUrl', () => {
  const service = (uri: string) => new ResourceService(null as never, uri);
  it.each([
    ['v1/crm/users', undefined, '/v1/crm/users/'],
    ['v1/crm/users', 5, '/v1/crm/users/5/'],
    ['v1/crm', undefined, '/v1/crm/'],
    ['v1/crm', 'settings', '/v1/crm/settings/'],
    ['v1/crm', 'settings/tables', '/v1/crm/settings/tables/'],
    ['v1/crm/users', 0, '/v1/crm/users/0/'],
  ])('%s with %j → %s', (uri, sub, url) => {
    expect(service(uri).getUrl(sub as never)).toBe(url);
  });
});

describe('list filters in the page address', () => {
  it('reads lists, booleans and strings back', () => {
    expect(parseUrlFilters('?status__in=1,2,3&is_active=true&deleted=false&search=canon&page=2')).toEqual({
      status__in: ['1', '2', '3'],
      is_active: true,
      deleted: false,
      search: 'canon',
      page: '2',
    });
  });

  it('writes lists joined and leaves out empty values', () => {
    expect(stringifyUrlFilters({ ids: [1, 2], search: '', none: null, flag: true, empty: [] })).toBe('ids=1%2C2&flag=true');
  });

  it('joins list values of a query', () => {
    expect(joinListParams({ ids: [1, 2, 3], page: 1, skip_loader: true })).toEqual({ ids: '1,2,3', page: 1, skip_loader: true });
  });
});

describe('upload size', () => {
  it('adds up file parts of form data and ignores text parts', () => {
    const form = new FormData();
    form.append('a', new Blob([new Uint8Array(10)]));
    form.append('b', new Blob([new Uint8Array(5)]), 'b.bin');
    form.append('name', 'a long text that does not count');
    expect(uploadSize(form, {})).toBe(15);
  });

  it('takes the body of an octet-stream request', () => {
    expect(uploadSize(new Uint8Array(7), { 'Content-Type': 'application/octet-stream' })).toBe(7);
    expect(uploadSize(new ArrayBuffer(9), { 'content-type': 'application/octet-stream' })).toBe(9);
    expect(uploadSize(new Uint8Array(7), { 'Content-Type': 'application/json' })).toBe(0);
  });

  it('limits uploads to 25 MiB', () => {
    expect(UPLOAD_LIMIT_BYTES).toBe(26214400);
  });
});
