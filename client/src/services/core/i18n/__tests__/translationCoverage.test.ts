import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const SRC = join(__dirname, '../../../..');
const LOCALES = join(SRC, '../public/locales');

function files(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return name === '__tests__' ? [] : files(path);
    return /\.tsx?$/.test(name) ? [path] : [];
  });
}

function lookup(tree: unknown, key: string): unknown {
  return key.split('.').reduce<unknown>((node, part) => (node as Record<string, unknown> | undefined)?.[part], tree);
}

describe('translations', () => {
  const keys = new Set<string>();
  for (const file of files(SRC)) {
    const text = readFileSync(file, 'utf8');
    for (const match of text.matchAll(/\b(?:t|translate)\(\s*'([a-z_]+(?:\.[a-z_0-9]+)+)'/g)) keys.add(match[1]);
    for (const match of text.matchAll(/i18nKey="([a-z_.]+)"/g)) keys.add(match[1]);
  }

  it.each(['ru', 'en'])('every key the code uses has a %s text', (language) => {
    const catalogue = JSON.parse(readFileSync(join(LOCALES, language, 'translation.json'), 'utf8'));
    const missing = [...keys].filter((key) => typeof lookup(catalogue, key) !== 'string');
    expect(missing).toEqual([]);
    expect(keys.size).toBeGreaterThan(50);
  });
});
