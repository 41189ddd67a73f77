/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The desktop host's engine is Chromium 102: both scripts and style sheets are
// lowered to it.
export default defineConfig({
  plugins: [react()],
  base: '/',
  build: {
    target: 'chrome102',
    cssTarget: 'chrome102',
    sourcemap: false,
    chunkSizeWarningLimit: 4096,
  },
  define: {
    __APP_VERSION__: JSON.stringify(process.env.TOVU_VERSION ?? '0.0.0-dev'),
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/__tests__/**/*.test.{ts,tsx}'],
  },
});
