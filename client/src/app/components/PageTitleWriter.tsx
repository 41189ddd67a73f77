import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigationType } from 'react-router-dom';
import { titleFor } from '../../routers/titles/titleFor';
import { filterMemory } from '../../routers/utils/FilterMemory';

/** On every change of path (and of language): the page title, and the query a pushed list was opened with. */
export function PageTitleWriter() {
  const { pathname, search } = useLocation();
  const kind = useNavigationType();
  const { i18n } = useTranslation();
  useEffect(() => {
    document.title = titleFor(pathname);
  }, [pathname, i18n.language]);
  useEffect(() => filterMemory.record(pathname, search, kind), [pathname, search, kind]);
  return null;
}
