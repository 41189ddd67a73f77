import { createMemoryRouter } from 'react-router-dom';
import { beforeAll, describe, expect, it } from 'vitest';
import en from '../../../../public/locales/en/translation.json';
import { i18next, initI18n } from '../../../services/core/i18n/i18n';
import { TabManager } from '../TabManager';
import { deepLinkTarget } from '../utils/deepLinkPath';

beforeAll(() => initI18n());

const routerAt = (path: string) => createMemoryRouter([{ path: '*', element: null }], { initialEntries: [path] });
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

function manager(clipboard?: (text: string) => Promise<void>) {
  const tabs = new TabManager(routerAt, clipboard);
  const path = (id: number) => {
    const { pathname, search, hash } = tabs.getSnapshot().tabs.find((tab) => tab.id === id)!.router.state.location;
    return `${pathname}${search}${hash}`;
  };
  const ids = () => tabs.getSnapshot().tabs.map((tab) => tab.id);
  return { tabs, path, ids };
}

describe('TabManager', () => {
  it('never reuses ids and activates the first tab in display order when the active one closes', () => {
    const { tabs, ids } = manager();
    tabs.ensureInitialTab();
    tabs.ensureInitialTab();
    const second = tabs.createTab('/clients');
    const third = tabs.createTab('/orders/15');
    tabs.togglePin(third);
    expect(ids()).toEqual([3, 1, 2]);
    tabs.closeTab(third);
    expect(tabs.getSnapshot().activeId).toBe(1);
    const fourth = tabs.createTab();
    expect(fourth).toBe(4);
    tabs.closeTab(second);
    tabs.closeTab(fourth);
    tabs.closeTab(1);
    expect(ids()).toEqual([1]);
  });

  it('pinning moves a tab first; unpinning returns it to creation order', () => {
    const { tabs, ids } = manager();
    const [a, b, c] = [tabs.createTab('/a'), tabs.createTab('/b'), tabs.createTab('/c')];
    tabs.togglePin(c);
    expect(ids()).toEqual([c, a, b]);
    tabs.togglePin(c);
    expect(ids()).toEqual([a, b, c]);
  });

  it('remembers 25 closed tabs and reopens the newest first', () => {
    const { tabs, path } = manager();
    tabs.createTab('/keep');
    const created = Array.from({ length: 26 }, (_, i) => tabs.createTab(`/orders/${i + 1}?tab=info`));
    created.forEach((id) => tabs.closeTab(id));
    tabs.reopenLast();
    expect(path(tabs.getSnapshot().activeId!)).toBe('/orders/26?tab=info');
    for (let i = 0; i < 24; i++) tabs.reopenLast();
    expect(path(tabs.getSnapshot().activeId!)).toBe('/orders/2?tab=info');
    expect(tabs.getSnapshot().canReopen).toBe(false);
  });

  it('tracks back and forward per tab; a new page after going back drops the forward entries', async () => {
    const { tabs, path } = manager();
    const id = tabs.createTab('/a');
    const other = tabs.createTab('/other');
    for (const next of ['/b', '/c']) {
      tabs.navigate(id, next);
      await flush();
    }
    tabs.back(id);
    await flush();
    tabs.back(id);
    await flush();
    expect(path(id)).toBe('/a');
    let view = tabs.getSnapshot().tabs.find((tab) => tab.id === id)!;
    expect([view.canGoBack, view.canGoForward]).toEqual([false, true]);
    tabs.forward(id);
    await flush();
    expect(path(id)).toBe('/b');
    tabs.navigate(id, '/d');
    await flush();
    view = tabs.getSnapshot().tabs.find((tab) => tab.id === id)!;
    expect([view.canGoBack, view.canGoForward, view.title]).toEqual([true, false, 'Tovu']);
    expect(path(other)).toBe('/other');
  });

  it('closes others, to the left and to the right, sparing pinned tabs', () => {
    const { tabs, ids } = manager();
    const [a, b, c, d] = ['/a', '/b', '/c', '/d'].map((p) => tabs.createTab(p));
    tabs.togglePin(a);
    tabs.closeLeft(c);
    expect(ids()).toEqual([a, c, d]);
    tabs.closeRight(c);
    expect(ids()).toEqual([a, c]);
    const e = tabs.createTab('/e');
    tabs.closeOthers(e);
    expect(ids()).toEqual([a, e]);
    expect(tabs.getSnapshot().activeId).toBe(e);
    expect(b).toBe(2);
  });

  it('opens deep links: screens in a new tab, the sign-in callback in the active tab', () => {
    const { tabs, path, ids } = manager();
    const first = tabs.createTab('/auth');
    expect(tabs.getSnapshot().unauthorized).toBe(true);
    tabs.openDeepLink('tovu://orders/15/');
    expect(path(tabs.getSnapshot().activeId!)).toBe('/orders/15');
    expect(tabs.getSnapshot().tabs.find((tab) => tab.id === tabs.getSnapshot().activeId)!.title).toBe('Аренда #15');
    tabs.activate(first);
    tabs.openDeepLink('tovu://auth-callback?code=abc&state=xyz');
    expect(ids()).toHaveLength(2);
    tabs.openDeepLink('https://orders/15');
    tabs.openDeepLink('not a url');
    expect(ids()).toHaveLength(2);
  });

  it('titles its tabs again in the new language', async () => {
    const { tabs } = manager();
    tabs.createTab('/orders/15');
    i18next.addResourceBundle('en', 'translation', en, true, true);
    await i18next.changeLanguage('en');
    tabs.retitle();
    expect(tabs.getSnapshot().tabs[0].title).toBe('Rental #15');
    await i18next.changeLanguage('ru');
  });

  it('copies the full path, reporting a refused clipboard as false', async () => {
    const copied: string[] = [];
    const ok = manager(async (text) => void copied.push(text));
    const id = ok.tabs.createTab('/clients/3/rents?x=1#top');
    expect(await ok.tabs.copyURL(id)).toBe(true);
    expect(copied).toEqual(['/clients/3/rents?x=1#top']);
    const refused = manager(() => Promise.reject(new Error('denied')));
    expect(await refused.tabs.copyURL(refused.tabs.createTab())).toBe(false);
  });
});

describe('deep link targets', () => {
  it.each([
    ['tovu://orders/15/', '/orders/15'],
    ['tovu://clients/3/', '/clients/3'],
    ['tovu://clients', '/clients'],
    ['tovu://orders/15?tab=info#x', '/orders/15?tab=info#x'],
    ['tovu://orders//evil.example/', '/orders/evil.example'],
    ['tovu://auth-callback?code=1', '/auth/google-callback?code=1'],
    ['TOVU://Orders/15', '/orders/15'],
  ])('%s → %s', (link, path) => {
    expect(deepLinkTarget(link)?.path).toBe(path);
  });

  it.each(['https://orders/15', 'tovu:orders', 'tovu:///orders', 'garbage'])('ignores %s', (link) => {
    expect(deepLinkTarget(link)).toBeNull();
  });
});
