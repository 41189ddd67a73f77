import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const SRC = join(__dirname, '../../../..');
const LOCALES = join(SRC, '../public/locales');
const LANGUAGES = ['ru', 'en', 'kk'] as const;

type Tree = { [key: string]: string | Tree };

function files(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return name === '__tests__' ? [] : files(path);
    return /\.tsx?$/.test(name) ? [path] : [];
  });
}

const catalogue = (language: string): Tree => JSON.parse(readFileSync(join(LOCALES, language, 'translation.json'), 'utf8'));

function leaves(tree: Tree, prefix = ''): [string, unknown][] {
  return Object.entries(tree).flatMap(([key, value]) =>
    value !== null && typeof value === 'object' ? leaves(value, `${prefix}${key}.`) : [[`${prefix}${key}`, value] as [string, unknown]],
  );
}

function lookup(tree: Tree, key: string): unknown {
  return key.split('.').reduce<unknown>((node, part) => (node as Tree | undefined)?.[part], tree);
}

/** A text, or a plural family ("key_one", "key_other", ...) used through `count`. */
const hasText = (tree: Tree, key: string) =>
  typeof lookup(tree, key) === 'string' || typeof lookup(tree, `${key}_one`) === 'string' || typeof lookup(tree, `${key}_other`) === 'string';

// Plural variants differ by language (Russian has "_few" and "_many"); the families must match.
const PLURAL = /_(zero|one|two|few|many|other)$/;
const families = (tree: Tree) => new Set(leaves(tree).map(([key]) => key.replace(PLURAL, '')));

const ru = catalogue('ru');
const ruKeys = leaves(ru).map(([key]) => key);
const groups = new Set(Object.keys(ru));
const sources = files(SRC).map((file) => ({ file: file.slice(SRC.length + 1), text: readFileSync(file, 'utf8') }));

/** Keys named in full: the argument of `t`, `translate` and `i18nKey`, and key-shaped literals handed around. */
function staticKeys(): Map<string, string> {
  const keys = new Map<string, string>();
  for (const { file, text } of sources) {
    for (const match of text.matchAll(/\b(?:t|translate)\(\s*'([a-z_]+(?:\.[a-z_0-9-]+)+)'/g)) keys.set(match[1], file);
    for (const match of text.matchAll(/i18nKey="([a-z_.]+)"/g)) keys.set(match[1], file);
    // Object keys such as 'tenant.id': are names of another kind.
    for (const match of text.matchAll(/'([a-z_]+(?:\.[a-z_0-9-]+)+)'(?!\s*:)/g)) {
      if (groups.has(match[1].split('.')[0]) && !/\.(tsx?|json|css|mjs)$/.test(match[1])) keys.set(match[1], file);
    }
  }
  return keys;
}

/** Keys built at run time, e.g. t(`clients.tabs.${tab}`): only their fixed beginning can be read here. */
function dynamicPrefixes(): Map<string, string> {
  const prefixes = new Map<string, string>();
  for (const { file, text } of sources) {
    for (const match of text.matchAll(/\b(?:t|translate|i18next\.t|i18n\.t)\(\s*`([a-z_]+(?:\.[a-z_0-9-]+)*)\.\$\{/g)) prefixes.set(match[1], file);
  }
  return prefixes;
}

describe('translation catalogues', () => {
  it.each(LANGUAGES.filter((language) => language !== 'ru'))('%s has the same texts as ru', (language) => {
    const own = families(catalogue(language));
    const reference = families(ru);
    expect([...reference].filter((key) => !own.has(key)), 'missing').toEqual([]);
    expect([...own].filter((key) => !reference.has(key)), 'extra').toEqual([]);
  });

  // A count picks "_one", "_few", ... by the language's own rules; a missing variant falls back to Russian.
  it.each(LANGUAGES)('%s has every plural variant its rules ask for', (language) => {
    const own = new Set(leaves(catalogue(language)).map(([key]) => key));
    const counted = [...families(ru)].filter((key) => hasText(ru, `${key}_one`) && hasText(ru, `${key}_other`));
    const needed = new Intl.PluralRules(language).resolvedOptions().pluralCategories;
    const missing = counted.flatMap((key) => needed.map((form) => `${key}_${form}`)).filter((key) => !own.has(key));
    expect(missing).toEqual([]);
    expect(counted.length).toBeGreaterThan(3);
  });

  it.each(LANGUAGES)('%s has no empty or non-text values', (language) => {
    const bad = leaves(catalogue(language)).filter(([, value]) => typeof value !== 'string' || value.trim() === '');
    expect(bad).toEqual([]);
  });

  it('every key the code names exists in ru', () => {
    const keys = staticKeys();
    // A key may also be the stem of a family that code completes, e.g. `${prefix}_title`.
    const known = (key: string) => hasText(ru, key) || typeof lookup(ru, key) === 'object' || ruKeys.some((k) => k.startsWith(`${key}_`));
    const missing = [...keys].filter(([key]) => !known(key));
    expect(missing).toEqual([]);
    expect(keys.size).toBeGreaterThan(500);
  });

  it('every key built at run time starts with a group of texts that exists in ru', () => {
    const prefixes = dynamicPrefixes();
    const missing = [...prefixes].filter(([prefix]) => typeof lookup(ru, prefix) !== 'object');
    expect(missing).toEqual([]);
    expect(prefixes.size).toBeGreaterThan(20);
  });
});
