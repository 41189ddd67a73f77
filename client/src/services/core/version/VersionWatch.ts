import { BehaviorSubject } from 'rxjs';
import type { VersionInfo } from './types';

const STORAGE_KEY = 'version';
const POLL_MS = 300_000;

export type UpdateReason = 'update' | 'missing-chunk';

function versionUrl(): string {
  return window.location.protocol === 'file:' ? './version.json' : `${window.location.origin}/version.json`;
}

/** Polls the version file beside the page and says when newer code is out. */
export class VersionWatch {
  /** Why a reload is offered, or null. */
  readonly pending$ = new BehaviorSubject<UpdateReason | null>(null);
  private inFlight: Promise<VersionInfo | null> | null = null;

  constructor(
    private readonly running: VersionInfo,
    private readonly storage: Storage = window.localStorage,
    private readonly fetchImpl: typeof fetch = (...args) => window.fetch(...args),
  ) {}

  start(): () => void {
    void this.check();
    const timer = window.setInterval(() => void this.check(), POLL_MS);
    return () => window.clearInterval(timer);
  }

  /** One fetch shared by concurrent callers; null when it failed. */
  fetchVersion(): Promise<VersionInfo | null> {
    if (!this.inFlight) {
      this.inFlight = this.fetchImpl(`${versionUrl()}?t=${Date.now()}`, { cache: 'no-store' })
        .then((response) => (response.ok ? response.json() : Promise.reject(new Error(`HTTP ${response.status}`))))
        .then((info: VersionInfo) => {
          this.storage.setItem(STORAGE_KEY, JSON.stringify(info));
          return info;
        })
        .catch((error) => {
          console.warn('Version check failed', error);
          return null;
        })
        .finally(() => {
          this.inFlight = null;
        });
    }
    return this.inFlight;
  }

  async check(): Promise<void> {
    const info = await this.fetchVersion();
    // Compared with the code actually running, so a freshly updated program does not offer
    // itself as an update.
    if (info && info.buildNumber && String(info.buildNumber) !== String(this.running.buildNumber)) {
      if (!this.pending$.value) this.pending$.next('update');
    }
  }

  /** A screen's code failed to load: offer a reload once the version file answers. */
  async onChunkError(): Promise<void> {
    const info = await this.fetchVersion();
    if (info) this.pending$.next('missing-chunk');
  }

  dismiss(): void {
    this.pending$.next(null);
  }
}
