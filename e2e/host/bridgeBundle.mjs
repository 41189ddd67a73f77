// Builds fixtures/bridgeUnderTest.ts (the client's desktop bridge plus axios)
// into one script for injection into the program's page, with the client's
// own Vite.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const clientDir = path.resolve(here, '../../client');

// `entry`: another fixture to bundle the same way (other suites use this too).
export async function buildBridgeBundle(entry = path.join(here, 'fixtures/bridgeUnderTest.ts')) {
  const require = createRequire(path.join(clientDir, 'package.json'));
  const { build } = await import(pathToFileURL(require.resolve('vite')).href);
  const result = await build({
    root: clientDir,
    configFile: false,
    logLevel: 'warn',
    resolve: { alias: { axios: path.join(clientDir, 'node_modules/axios/dist/esm/axios.js') } },
    build: {
      write: false,
      target: 'chrome102',
      minify: false,
      lib: { entry, formats: ['iife'], name: 'bridgeUnderTest' },
    },
  });
  const outputs = Array.isArray(result) ? result : [result];
  return outputs[0].output[0].code;
}
