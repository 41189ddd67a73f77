import type { Plugin } from 'vite';

export interface BuildInfo {
  version: string;
  buildDate: string;
  buildNumber: string;
}

/** This build's identity: the program version, when it was built, and a number unique to it. */
export function buildInfo(env: NodeJS.ProcessEnv = process.env, now: Date = new Date()): BuildInfo {
  const version = env.TOVU_VERSION || '0.0.0-dev';
  return {
    version,
    buildDate: now.toISOString(),
    buildNumber: env.TOVU_BUILD_NUMBER || String(now.getTime()),
  };
}

/** Writes "version.json" beside the page; the running code carries the same object. */
export function versionFile(info: BuildInfo): Plugin {
  return {
    name: 'tovu-version-file',
    config: () => ({ define: { __TOVU_BUILD__: JSON.stringify(info) } }),
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'version.json', source: `${JSON.stringify(info, null, 2)}\n` });
    },
    configureServer(server) {
      server.middlewares.use('/version.json', (_req, res) => {
        res.setHeader('Content-Type', 'application/json');
        res.end(JSON.stringify(info));
      });
    },
  };
}
