import { isValidElement, type ReactElement, type ReactNode } from 'react';
import type { RouteObject } from 'react-router-dom';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import en from '../../../public/locales/en/translation.json';
import kk from '../../../public/locales/kk/translation.json';
import { i18next, initI18n } from '../../services/core/i18n/i18n';
import { SectionTabs } from '../components/SectionTabs';
import { signedInRoutes } from '../signedInRoutes';
import { tabLabel } from '../titles/tabLabel';

beforeAll(async () => {
  await initI18n();
  i18next.addResourceBundle('en', 'translation', en, true, true);
  i18next.addResourceBundle('kk', 'translation', kk, true, true);
});

/** The tab strip inside a route's element (possibly behind guards). */
function sectionTabs(node: ReactNode): string[] | null {
  if (!isValidElement(node)) return null;
  const element = node as ReactElement<{ tabs?: string[]; children?: ReactNode }>;
  if (element.type === SectionTabs) return element.props.tabs ?? null;
  return sectionTabs(element.props.children);
}

/** Every section tab of the route table with the full path a user sees it at. */
function allTabs(routes: RouteObject[], base = ''): [string, string][] {
  return routes.flatMap((route) => {
    const path = route.path ? `${base}/${route.path}` : base;
    const tabs = sectionTabs(route.element)?.map((tab): [string, string] => [`${path}/${tab}`, tab]) ?? [];
    return [...tabs, ...allTabs(route.children ?? [], path)];
  });
}

afterEach(() => i18next.changeLanguage('ru'));

describe('section tab labels', () => {
  const tabs = allTabs(signedInRoutes).map(([path, tab]) => [path.replace(/:[A-Za-z]+/g, '7'), tab]);

  it.each(['ru', 'en', 'kk'])('every tab has a label of words in %s, never its path', async (language) => {
    await i18next.changeLanguage(language);
    const raw = tabs.filter(([path, tab]) => {
      const label = tabLabel(path, tab);
      // Never the path, nor a title that took the path for an id ("Board #kanban").
      return label === tab || label.includes('#') || (language !== 'en' && label.includes(tab));
    });
    expect(raw).toEqual([]);
    expect(tabs.length).toBeGreaterThan(40);
  });

  it.each([
    ['/metrics/main/transactions', 'transactions', 'Транзакции'],
    ['/catalog/inventorization/tasklist', 'tasklist', 'Чек-лист'],
    ['/profile/activity', 'activity', 'Активность'],
    ['/workshop/kanban', 'kanban', 'Доска'],
    ['/orders/inrent', 'inrent', 'В аренде'],
  ])('%s reads "%s" as %s', (path, tab, label) => {
    expect(tabLabel(path, tab)).toBe(label);
  });
});
