// What run.sh prepared: the running service, the demo owner and the built client.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (run e2e/browser/run.sh)`);
  return value;
}

export const env = {
  repoRoot,
  apiUrl: required('TOVU_E2E_API_URL'),
  pagePort: Number(required('TOVU_E2E_PAGE_PORT')),
  demo: JSON.parse(required('TOVU_E2E_DEMO')),
  clientDist: process.env.TOVU_E2E_CLIENT_DIST ?? path.join(repoRoot, 'build/client/dist'),
  serviceLog: process.env.TOVU_E2E_SERVICE_LOG,
};
