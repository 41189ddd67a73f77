import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';

const SOURCE = path.resolve(__dirname, '../../../..');

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) return name === '__tests__' ? [] : sourceFiles(full);
    return /\.(ts|tsx)$/.test(name) ? [full] : [];
  });
}

// The desktop program's engine has stale zone data and cannot read back its own formatted
// times: no screen may convert zones through it (the tenant clock of core/dates does that).
describe('zone conversions', () => {
  it.each([
    ['the timezone plugin of dayjs', /dayjs\/plugin\/timezone/],
    ['a zone named to the engine', /timeZone\s*:/],
  ])('never go through %s', (_name, pattern) => {
    const offenders = sourceFiles(SOURCE).filter((file) => pattern.test(readFileSync(file, 'utf8')));
    expect(offenders.map((file) => path.relative(SOURCE, file))).toEqual([]);
  });
});
