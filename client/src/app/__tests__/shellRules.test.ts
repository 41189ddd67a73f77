import { describe, expect, it } from 'vitest';
import { choosePointId } from '../utils/choosePointId';
import { isAppReady } from '../utils/isAppReady';
import { signInRedirectPath } from '../utils/signInRedirectPath';
import { redirectTarget } from '../../auth/utils/redirectTarget';
import { isRegistrationOffered } from '../../auth/utils/isRegistrationOffered';

const profile = { id: 1 };
const tenant = { id: 2, name: 'RentCam' };

describe('readiness', () => {
  it.each([
    ['translations loading', { translationsReady: false, logged: false, profile: null, tenant: undefined, tenantRequired: false }, false],
    ['state unknown', { translationsReady: true, logged: undefined, profile: undefined, tenant: undefined, tenantRequired: false }, false],
    ['signed out', { translationsReady: true, logged: false, profile: null, tenant: null, tenantRequired: false }, true],
    ['profile, tenant loading', { translationsReady: true, logged: true, profile, tenant: undefined, tenantRequired: false }, false],
    ['profile and tenant', { translationsReady: true, logged: true, profile, tenant, tenantRequired: false }, true],
    ['no tenant, requirement raised', { translationsReady: true, logged: true, profile, tenant: undefined, tenantRequired: true }, true],
    ['tenant failed to load', { translationsReady: true, logged: true, profile, tenant: null, tenantRequired: false }, true],
  ] as const)('%s → %s', (_name, input, ready) => {
    expect(isAppReady(input as never)).toBe(ready);
  });
});

describe('rental point', () => {
  it.each([
    [{ id: 1, point: 4, points: [4] }, null, false, 4],
    [{ id: 1, point: 4, points: [4, 5] }, null, false, null],
    [{ id: 1, point: 4, points: [4, 5] }, 5, false, 5],
    [{ id: 1, point: 4, points: [4] }, null, true, null],
    [null, null, false, null],
  ])('profile %j, chosen %j, clean %j → %j', (p, chosen, clean, id) => {
    expect(choosePointId(p as never, chosen, clean)).toBe(id);
  });
});

describe('sign-in redirects', () => {
  it('sends the current path and query, keeping an e-mail parameter', () => {
    expect(signInRedirectPath('/orders/5', '?tab=info')).toBe('/auth?redirect=%2Forders%2F5%3Ftab%3Dinfo');
    expect(signInRedirectPath('/invite', '?email=a%2Bb%40x.kz')).toBe('/auth?email=a%2Bb%40x.kz&redirect=%2Finvite%3Femail%3Da%252Bb%2540x.kz');
  });

  it.each([
    ['?redirect=%2Forders%3Fpage%3D2', '/orders?page=2'],
    ['', '/'],
    ['?redirect=https%3A%2F%2Fevil.example', '/'],
    ['?redirect=%2F%2Fevil.example', '/'],
    ['?redirect=%2F%5Cevil.example', '/'],
    ['?redirect=%2F%09%2Fevil.example', '/'],
  ])('after sign-in %s → %s', (search, target) => {
    expect(redirectTarget(search)).toBe(target);
  });

  it('offers registration on own hosts, local development and the desktop program', () => {
    expect(isRegistrationOffered('127.0.0.1', [], false)).toBe(true);
    expect(isRegistrationOffered('app.tovu.cloud', ['app.tovu.cloud'], false)).toBe(true);
    expect(isRegistrationOffered('rentcam.tovu.cloud', ['app.tovu.cloud'], false)).toBe(false);
    expect(isRegistrationOffered('localhost', [], true)).toBe(true);
  });
});
