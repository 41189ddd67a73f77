export interface VersionInfo {
  version: string;
  buildDate: string;
  buildNumber: string;
}

declare global {
  /** The running bundle's own version file, compiled in at build time. */
  const __TOVU_BUILD__: VersionInfo;
}
