import { BehaviorSubject } from 'rxjs';
import { postToNativeHost } from '../native/nativeHost';

export type ThemePreference = 'light' | 'dark' | 'system';
export type ResolvedTheme = 'light' | 'dark';

const STORAGE_KEY = 'theme';
const DARK_QUERY = '(prefers-color-scheme: dark)';

export function readThemePreference(stored: string | null): ThemePreference {
  return stored === 'light' || stored === 'dark' ? stored : 'system';
}

export function resolveTheme(preference: ThemePreference, systemDark: boolean): ResolvedTheme {
  if (preference === 'system') return systemDark ? 'dark' : 'light';
  return preference;
}

/** Light, dark or following the operating system. */
export class ThemeService {
  private readonly state$: BehaviorSubject<{ preference: ThemePreference; resolved: ResolvedTheme }>;
  private readonly media: MediaQueryList | undefined;

  constructor(private readonly storage: Storage = window.localStorage) {
    this.media = typeof window.matchMedia === 'function' ? window.matchMedia(DARK_QUERY) : undefined;
    const preference = readThemePreference(storage.getItem(STORAGE_KEY));
    this.state$ = new BehaviorSubject({ preference, resolved: resolveTheme(preference, !!this.media?.matches) });
  }

  get preference(): ThemePreference {
    return this.state$.value.preference;
  }

  get resolved(): ResolvedTheme {
    return this.state$.value.resolved;
  }

  /** Applies the stored preference and follows the system while it is "system". */
  start(): () => void {
    this.apply(this.state$.value.resolved);
    const onChange = () => {
      if (this.preference === 'system') this.update('system', true);
    };
    this.media?.addEventListener?.('change', onChange);
    return () => this.media?.removeEventListener?.('change', onChange);
  }

  setTheme(preference: ThemePreference, silent = false): void {
    if (preference === 'system') this.storage.removeItem(STORAGE_KEY);
    else this.storage.setItem(STORAGE_KEY, preference);
    this.update(preference, silent);
  }

  subscribe(listener: (state: { preference: ThemePreference; resolved: ResolvedTheme }) => void): () => void {
    const subscription = this.state$.subscribe(listener);
    return () => subscription.unsubscribe();
  }

  private update(preference: ThemePreference, silent: boolean): void {
    const resolved = resolveTheme(preference, !!this.media?.matches);
    this.apply(resolved);
    this.state$.next({ preference, resolved });
    if (!silent) postToNativeHost('theme', { preference, resolved });
  }

  private apply(resolved: ResolvedTheme): void {
    const root = document.documentElement;
    root.classList.toggle('dark', resolved === 'dark');
    root.style.colorScheme = resolved;
    let meta = document.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
    if (!meta) {
      meta = document.createElement('meta');
      meta.name = 'theme-color';
      document.head.appendChild(meta);
    }
    meta.content = resolved === 'dark' ? '#141320' : '#fff';
  }
}
