import { useEffect } from 'react';
import { useObservable } from '../../../shared/hooks/useObservable';
import type { RecordListStore } from './RecordListStore';

/** The panel's records, read while the panel is shown. */
export function useRecordList<T>(store: RecordListStore<T>) {
  useEffect(() => {
    void store.load();
    return () => store.close();
  }, [store]);
  return useObservable(store.state$, store.state);
}
