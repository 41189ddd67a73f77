import { StyleProvider, createCache } from '@ant-design/cssinjs';
import { cleanup, render, screen } from '@testing-library/react';
import { I18nextProvider } from 'react-i18next';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { BootSplash } from '../../src/app/components/BootSplash';
import { ThemeMenu } from '../../src/app/components/ThemeMenu';
import { ThemedProviders } from '../../src/app/components/ThemedProviders';
import SignInPage from '../../src/auth/components/SignInPage';
import { core } from '../../src/services/core';
import { i18next, initI18n } from '../../src/services/core/i18n/i18n';
import { startupStyleSheet } from '../startupStyles';

// The component library's grid asks for media queries, which the test DOM lacks.
window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

beforeAll(() => initI18n());
afterEach(() => {
  cleanup();
  core().theme.setTheme('system', true);
});

/** The components' style entries (by their path) a tree registers when drawn. */
function stylesDrawnBy(tree: JSX.Element): string[] {
  const cache = createCache();
  render(
    <StyleProvider cache={cache}>
      <I18nextProvider i18n={i18next}>
        <ThemedProviders>{tree}</ThemedProviders>
      </I18nextProvider>
    </StyleProvider>,
  );
  return [...cache.cache.keys()].filter((key) => key.startsWith('style%')).map((key) => key.slice('style%'.length).replace(/%/g, '|'));
}

/** The style entries the prepared sheet's index names. */
function indexedStyles(sheet: string): string[] {
  const index = /\.data-ant-cssinjs-cache-path\{content:"([^"]*)";\}/.exec(sheet);
  return (index?.[1] ?? '').split(';').map((entry) => entry.slice(0, entry.lastIndexOf(':')));
}

const signInScreen = (
  <MemoryRouter>
    <ThemeMenu />
    <BootSplash ready={false} onSignOut={() => {}} />
    <SignInPage />
  </MemoryRouter>
);

describe('start-up styles prepared at build time', () => {
  const sheet = startupStyleSheet();

  it('cover every component style the sign-in screen draws in the light theme', () => {
    core().theme.setTheme('light', true);
    const drawn = stylesDrawnBy(signInScreen);
    expect(screen.getByTestId('sign-in')).toBeTruthy();
    expect(drawn.length).toBeGreaterThan(5);
    const indexed = indexedStyles(sheet);
    expect(drawn.filter((path) => !indexed.includes(path))).toEqual([]);
  });

  it('carry the styles themselves, not only their index', () => {
    for (const component of ['ant-btn', 'ant-input', 'ant-form-item', 'ant-card', 'ant-typography']) {
      expect(sheet).toContain(`.${component}`);
    }
  });
});
