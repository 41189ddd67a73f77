import type { createMemoryRouter } from 'react-router-dom';
import { titleFor } from '../../routers/titles/titleFor';
import { deepLinkTarget } from './utils/deepLinkPath';

export type TabRouter = Pick<ReturnType<typeof createMemoryRouter>, 'state' | 'subscribe' | 'navigate' | 'revalidate' | 'dispose'>;
export type RouterFactory = (path: string) => TabRouter;

interface TabEntry {
  id: number;
  router: TabRouter;
  pinned: boolean;
  title: string;
  loading: boolean;
  keys: string[];
  index: number;
  unsubscribe(): void;
}

export interface TabView {
  id: number;
  router: TabRouter;
  title: string;
  pinned: boolean;
  loading: boolean;
  canGoBack: boolean;
  canGoForward: boolean;
}

export interface TabSnapshot {
  tabs: TabView[];
  activeId: number | null;
  unauthorized: boolean;
  canReopen: boolean;
}

const CLOSED_LIMIT = 25;

function fullPath(router: TabRouter): string {
  const { pathname, search, hash } = router.state.location;
  return `${pathname}${search}${hash}`;
}

/** The desktop window's tabs, each with its own in-memory navigator over the route table. */
export class TabManager {
  private entries: TabEntry[] = [];
  private activeId: number | null = null;
  private nextId = 1;
  private closed: string[] = [];
  private listeners = new Set<() => void>();
  private snapshot: TabSnapshot | null = null;

  constructor(
    private readonly createRouter: RouterFactory,
    private readonly clipboard: (text: string) => Promise<void> = (text) => navigator.clipboard.writeText(text),
  ) {}

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getSnapshot = (): TabSnapshot => {
    this.snapshot ??= this.buildSnapshot();
    return this.snapshot;
  };

  createTab(path = '/'): number {
    const router = this.createRouter(path);
    const entry: TabEntry = {
      id: this.nextId++,
      router,
      pinned: false,
      title: titleFor(router.state.location.pathname),
      loading: router.state.navigation.state !== 'idle',
      keys: [router.state.location.key],
      index: 0,
      unsubscribe: () => {},
    };
    entry.unsubscribe = router.subscribe((state) => this.track(entry, state));
    this.entries.push(entry);
    this.activeId = entry.id;
    this.notify();
    return entry.id;
  }

  ensureInitialTab(path = '/'): void {
    if (!this.entries.length) this.createTab(path);
  }

  activate(id: number): void {
    if (this.activeId === id || !this.find(id)) return;
    this.activeId = id;
    this.notify();
  }

  closeTab(id: number): void {
    const entry = this.find(id);
    if (!entry || this.entries.length <= 1) return;
    const path = fullPath(entry.router);
    if (path) {
      this.closed.push(path);
      if (this.closed.length > CLOSED_LIMIT) this.closed.shift();
    }
    entry.unsubscribe();
    entry.router.dispose();
    this.entries = this.entries.filter((other) => other !== entry);
    if (this.activeId === id) this.activeId = this.ordered()[0]?.id ?? null;
    this.notify();
  }

  navigate(id: number, path: string): void {
    void this.find(id)?.router.navigate(path);
  }

  back(id: number): void {
    const entry = this.find(id);
    if (entry && entry.index > 0) void entry.router.navigate(-1);
  }

  forward(id: number): void {
    const entry = this.find(id);
    if (entry && entry.index < entry.keys.length - 1) void entry.router.navigate(1);
  }

  reload(id: number): void {
    this.find(id)?.router.revalidate();
  }

  duplicate(id: number): void {
    const entry = this.find(id);
    if (entry) this.createTab(fullPath(entry.router));
  }

  togglePin(id: number): void {
    const entry = this.find(id);
    if (!entry) return;
    entry.pinned = !entry.pinned;
    this.notify();
  }

  reopenLast(): void {
    const path = this.closed.pop();
    if (path !== undefined) this.createTab(path);
  }

  closeOthers(id: number): void {
    this.closeMany(id, this.ordered().filter((entry) => entry.id !== id));
  }

  closeLeft(id: number): void {
    const ordered = this.ordered();
    this.closeMany(id, ordered.slice(0, ordered.findIndex((entry) => entry.id === id)));
  }

  closeRight(id: number): void {
    const ordered = this.ordered();
    const at = ordered.findIndex((entry) => entry.id === id);
    if (at >= 0) this.closeMany(id, ordered.slice(at + 1));
  }

  async copyURL(id: number): Promise<boolean> {
    const entry = this.find(id);
    if (!entry) return false;
    try {
      await this.clipboard(fullPath(entry.router));
      return true;
    } catch {
      return false;
    }
  }

  /**
   * The screen in front (its tab and path), as a check that it is still there: closing the
   * tab or leaving the path ends it. Undefined while there is no tab.
   */
  screenOwner(): (() => boolean) | undefined {
    const entry = this.find(this.activeId ?? -1);
    if (!entry) return undefined;
    const { pathname } = entry.router.state.location;
    return () => this.entries.includes(entry) && entry.router.state.location.pathname === pathname;
  }

  /** Titles again from each tab's path, after the language changed. */
  retitle(): void {
    for (const entry of this.entries) entry.title = titleFor(entry.router.state.location.pathname);
    this.notify();
  }

  openDeepLink(text: string): void {
    const target = deepLinkTarget(text);
    if (!target) return;
    if (target.kind === 'auth-callback' && this.activeId !== null) this.navigate(this.activeId, target.path);
    else this.createTab(target.path);
  }

  private closeMany(keep: number, candidates: TabEntry[]): void {
    if (!this.find(keep)) return;
    this.activate(keep);
    for (const entry of candidates.filter((candidate) => !candidate.pinned)) this.closeTab(entry.id);
  }

  private track(entry: TabEntry, state: TabRouter['state']): void {
    const { key, pathname } = state.location;
    if (state.historyAction === 'PUSH' && entry.keys[entry.index] !== key) {
      entry.keys = [...entry.keys.slice(0, entry.index + 1), key];
      entry.index = entry.keys.length - 1;
    } else if (state.historyAction === 'POP') {
      const at = entry.keys.indexOf(key);
      if (at >= 0) entry.index = at;
    } else if (state.historyAction === 'REPLACE') {
      entry.keys = entry.keys.map((existing, i) => (i === entry.index ? key : existing));
    }
    entry.loading = state.navigation.state !== 'idle';
    entry.title = titleFor(pathname);
    this.notify();
  }

  private find(id: number): TabEntry | undefined {
    return this.entries.find((entry) => entry.id === id);
  }

  /** Pinned tabs first, then the others, each group in creation order. */
  private ordered(): TabEntry[] {
    return [...this.entries.filter((entry) => entry.pinned), ...this.entries.filter((entry) => !entry.pinned)];
  }

  private buildSnapshot(): TabSnapshot {
    const active = this.find(this.activeId ?? -1);
    const activePath = active?.router.state.location.pathname ?? '';
    return {
      tabs: this.ordered().map((entry) => ({
        id: entry.id,
        router: entry.router,
        title: entry.title,
        pinned: entry.pinned,
        loading: entry.loading,
        canGoBack: entry.index > 0,
        canGoForward: entry.index < entry.keys.length - 1,
      })),
      activeId: this.activeId,
      unauthorized: /^\/auth(\b|\/|$)/.test(activePath),
      canReopen: this.closed.length > 0,
    };
  }

  private notify(): void {
    this.snapshot = null;
    for (const listener of [...this.listeners]) listener();
  }
}
