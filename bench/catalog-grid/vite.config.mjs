// Builds the benchmark page with the client's own packages.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig } from '../../client/node_modules/vite/dist/node/index.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const clientModules = path.resolve(here, '../../client/node_modules');

export default defineConfig({
  root: here,
  base: './',
  logLevel: 'error',
  esbuild: { jsx: 'automatic' },
  resolve: {
    alias: [
      { find: /^react(\/.*)?$/, replacement: `${clientModules}/react$1` },
      { find: /^react-dom(\/.*)?$/, replacement: `${clientModules}/react-dom$1` },
    ],
  },
  build: { target: 'chrome102', outDir: process.env.BENCH_OUT ?? path.join(here, 'dist'), emptyOutDir: true },
});
