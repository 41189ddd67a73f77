import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

/**
 * The case table shared with the service's engine (testdata/pricing at the repository root);
 * TOVU_PRICING_CASES may point at another folder of case files.
 */
export const CASE_DIR =
  process.env.TOVU_PRICING_CASES || fileURLToPath(new URL('../../../../../testdata/pricing', import.meta.url));

export interface PricingCase {
  name: string;
  /** "order" (default), "period" or "set". */
  kind?: string;
  input: Record<string, unknown>;
  expected?: Record<string, unknown>;
  /** The engine must fail with this message. */
  expected_error?: string;
}

export function loadCaseFiles(): { file: string; cases: PricingCase[] }[] {
  return readdirSync(CASE_DIR)
    .filter((file) => file.endsWith('.json'))
    .sort()
    .map((file) => ({ file, cases: (JSON.parse(readFileSync(join(CASE_DIR, file), 'utf8')) as { cases: PricingCase[] }).cases }));
}
