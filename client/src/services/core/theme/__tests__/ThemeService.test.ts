import { beforeEach, describe, expect, it } from 'vitest';
import { ThemeService, readThemePreference } from '../ThemeService';

/** A controllable operating-system dark-mode preference. */
function systemScheme(dark: boolean) {
  const listeners: Array<() => void> = [];
  const media = {
    matches: dark,
    addEventListener: (_: string, listener: () => void) => listeners.push(listener),
    removeEventListener: () => {},
  };
  window.matchMedia = (() => media) as never;
  return (nowDark: boolean) => {
    media.matches = nowDark;
    listeners.forEach((listener) => listener());
  };
}

beforeEach(() => localStorage.clear());

describe('ThemeService', () => {
  it('"system" follows the operating system at once; "dark" ignores it', () => {
    const switchSystem = systemScheme(false);
    const theme = new ThemeService();
    theme.start();
    expect(theme.resolved).toBe('light');
    switchSystem(true);
    expect(theme.resolved).toBe('dark');
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(document.querySelector<HTMLMetaElement>('meta[name="theme-color"]')?.content).toBe('#141320');

    theme.setTheme('light');
    expect(localStorage.getItem('theme')).toBe('light');
    switchSystem(false);
    switchSystem(true);
    expect(theme.resolved).toBe('light');

    theme.setTheme('system');
    expect(localStorage.getItem('theme')).toBeNull();
    expect(theme.resolved).toBe('dark');
  });

  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    ['blue', 'system'],
    [null, 'system'],
  ])('a stored "%s" counts as %s', (stored, preference) => {
    expect(readThemePreference(stored)).toBe(preference);
  });
});
