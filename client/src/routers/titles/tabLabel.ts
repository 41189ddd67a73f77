import { i18next } from '../../services/core/i18n/i18n';
import { titleFor } from './titleFor';

/**
 * A section tab's label: the tab part of its own page title ("Rentals · In rent" → "In rent"),
 * else the shared tab name "common.tab.<tab>" (tabs without a title of their own).
 */
export function tabLabel(path: string, tab: string): string {
  const title = titleFor(path);
  const parent = path.slice(0, path.lastIndexOf('/'));
  const separator = title.indexOf(' · ');
  // A title that takes the tab as a parameter ("workshop/:id" for "/workshop/kanban") is not the tab's own.
  const ownTitle = separator >= 0 && titleFor(parent) !== title && titleFor(`${parent}/\u0000`).replace('\u0000', tab) !== title;
  if (ownTitle) return title.slice(separator + 3);
  return i18next.t(`common.tab.${tab}`);
}
