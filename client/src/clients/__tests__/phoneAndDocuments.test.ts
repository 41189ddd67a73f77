import { describe, expect, it } from 'vitest';
import { iinMaskLength, isEmail, isFullIdentificationNumber, maskDigits } from '../utils/documentNumbers';
import { normalisePhone, phoneCountry, phoneProblem } from '../utils/phone';

describe('normalisePhone', () => {
  it.each([
    ['+7 (701) 234-56-78', 'KZ', '+77012345678'],
    ['87012345678', 'KZ', '+77012345678'],
    ['7012345678', 'KZ', '+77012345678'],
    ['77012345678', 'KZ', '+77012345678'],
    ['0555 123 456', 'KG', '+996555123456'],
    ['00996555123456', 'KZ', '+996555123456'],
    ['', 'KZ', ''],
    ['  -  ', 'KZ', ''],
    [null, 'KZ', ''],
  ] as const)('%s in %s → %s', (input, country, expected) => {
    expect(normalisePhone(input, country)).toBe(expected);
  });
});

describe('phoneProblem follows the numbering plan of the number\'s country', () => {
  it.each([
    ['+77012345678', null],
    ['+996555123456', null],
    ['+7701234567', 'invalid'],
    ['+770123456789', 'invalid'],
    ['+1', 'invalid'],
    ['12345', 'invalid'],
    ['', 'required'],
  ])('%s → %s', (input, expected) => {
    expect(phoneProblem(input)).toBe(expected);
  });

  it('an empty optional phone is fine', () => expect(phoneProblem('', false)).toBeNull());

  it('reads the country of a stored number for the selector', () => {
    expect(phoneCountry('+996555123456', 'KZ')).toBe('KG');
    expect(phoneCountry('', 'UZ')).toBe('UZ');
  });
});

describe('identification numbers', () => {
  it.each([
    [undefined, 12],
    [{ client_passport_iin_length: 10 }, 10],
    [{ client_passport_iin_length: '14' }, 14],
    [{ client_passport_iin_length: 0 }, 12],
    [{ client_passport_iin_length: 'x' }, 12],
  ])('mask length of %j is %d', (settings, length) => expect(iinMaskLength(settings)).toBe(length));

  it('keeps only digits up to the mask length', () => {
    expect(maskDigits('9901 0130-0123 77', 12)).toBe('990101300123');
    expect(maskDigits('990101300123', 10)).toBe('9901013001');
  });

  it('a 10-digit mask still leaves the debt check waiting for 12 digits', () => {
    expect(isFullIdentificationNumber(maskDigits('990101300123', 10))).toBe(false);
    expect(isFullIdentificationNumber('990101300123')).toBe(true);
  });

  it.each([
    ['a@b.kz', true],
    ['name.surname@mail.example.com', true],
    ['a@b', false],
    ['a b@c.d', false],
    ['@.', false],
  ])('e-mail %s → %s', (email, valid) => expect(isEmail(email)).toBe(valid));
});
