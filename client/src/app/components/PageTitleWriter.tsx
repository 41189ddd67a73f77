import { useEffect } from 'react';
import { useLocation, useNavigationType } from 'react-router-dom';
import { titleFor } from '../../routers/titles/titleFor';
import { filterMemory } from '../../routers/utils/FilterMemory';

/** On every change of path: the page title, and the query a pushed list was opened with. */
export function PageTitleWriter() {
  const { pathname, search } = useLocation();
  const kind = useNavigationType();
  useEffect(() => {
    document.title = titleFor(pathname);
  }, [pathname]);
  useEffect(() => filterMemory.record(pathname, search, kind), [pathname, search, kind]);
  return null;
}
