import { Profiler } from 'react';
import { act, cleanup, render, screen } from '@testing-library/react';
import { I18nextProvider } from 'react-i18next';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { ThemedProviders } from '../../../app/components/ThemedProviders';
import { preloadFirstScreen } from '../../../routers/createAppRouter';
import { i18next, initI18n } from '../../../services/core/i18n/i18n';
import type { TabManager } from '../TabManager';
import { DesktopShell } from '../components/DesktopShell';

// The component library's grid asks for media queries, which the test DOM lacks.
window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

// Outside the desktop program there are no host events to listen to.
vi.mock('../../../desktop/ipc/listen', () => ({ listen: () => Promise.resolve(() => {}) }));

beforeAll(async () => {
  await initI18n();
  await preloadFirstScreen(false);
});
afterEach(cleanup);

describe('the desktop window at start, signed out', () => {
  it('draws the sign-in form in its first commit, at the path the home screen would send it to', async () => {
    const commits: boolean[] = [];
    render(
      <Profiler id="window" onRender={() => commits.push(!!document.querySelector('[data-testid="sign-in"]'))}>
        <I18nextProvider i18n={i18next}>
          <ThemedProviders>
            <DesktopShell />
          </ThemedProviders>
        </I18nextProvider>
      </Profiler>,
    );
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(screen.getByTestId('sign-in')).toBeTruthy();
    expect(commits[0]).toBe(true);
    const tabs = (window as unknown as { __TOVU_TABS__: TabManager }).__TOVU_TABS__;
    const { location } = tabs.getSnapshot().tabs[0].router.state;
    expect(`${location.pathname}${location.search}`).toBe('/auth?redirect=%2F');
  });
});
