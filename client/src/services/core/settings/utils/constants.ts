import { CONSTANT_LISTS, type Constants, type ConstantsMap, type IdRecord } from '../types/settingsTypes';

/** The value while signed out: not ready, every list empty (compare by identity). */
export const SIGNED_OUT_CONSTANTS: Constants = Object.freeze(emptyConstants());

/** Not ready, every list empty. */
export function emptyConstants(): Constants {
  return Object.fromEntries([['APPLICATION_READY', false], ...CONSTANT_LISTS.map((name) => [name, []])]) as Constants;
}

/** Every list present (a list the server left out is empty). */
export function normaliseConstants(raw: Record<string, unknown> | null | undefined): Constants {
  const constants = { ...emptyConstants(), ...(raw ?? {}) } as Constants;
  for (const name of CONSTANT_LISTS) if (!Array.isArray(constants[name])) constants[name] = [];
  return constants;
}

/** For each reference list, its records by id. */
export function buildConstantsMap(constants: Constants): ConstantsMap {
  return Object.fromEntries(
    CONSTANT_LISTS.map((name) => [name, Object.fromEntries(constants[name].map((record: IdRecord) => [String(record.id), record]))]),
  ) as ConstantsMap;
}
