/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { startupStyles } from './vite-plugins/startupStyles.ts';
import { buildInfo, versionFile } from './vite-plugins/versionFile.ts';

const info = buildInfo();

// The desktop host's engine is Chromium 102: both scripts and style sheets are
// lowered to it.
export default defineConfig({
  plugins: [react(), versionFile(info), startupStyles()],
  base: '/',
  build: {
    target: 'chrome102',
    cssTarget: 'chrome102',
    sourcemap: false,
    chunkSizeWarningLimit: 4096,
  },
  define: {
    __APP_VERSION__: JSON.stringify(info.version),
  },
  test: {
    environment: 'jsdom',
    // Component tests render antd in jsdom; on a loaded two-core CI machine one can take well
    // over the 5 s default without anything being wrong. Speed is measured under bench/.
    testTimeout: 30_000,
    include: ['src/**/__tests__/**/*.test.{ts,tsx}', 'vite-plugins/**/__tests__/**/*.test.{ts,tsx}'],
  },
});
