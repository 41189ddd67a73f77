import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isAbortError, type PageProgress, type ReadEveryPageOptions } from '../../services/core/api/readEveryPage';
import { toast } from '../services/toast';

export interface PagedReading {
  busy: boolean;
  progress: PageProgress | null;
  /** Runs one read at a time; resolves with its result, or null when it was cancelled or another runs. */
  run<T>(read: (options: ReadEveryPageOptions) => Promise<T>): Promise<T | null>;
  cancel(): void;
}

/** A long read of every page of a list (an export): its progress, and a way to stop it. */
export function usePagedReading(): PagedReading {
  const { t } = useTranslation();
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<PageProgress | null>(null);
  const reading = useRef<AbortController | null>(null);
  // Leaving the screen stops a read in progress, silently.
  useEffect(
    () => () => {
      const controller = reading.current;
      reading.current = null;
      controller?.abort();
    },
    [],
  );

  const run = useCallback(
    async <T,>(read: (options: ReadEveryPageOptions) => Promise<T>): Promise<T | null> => {
      if (reading.current) return null;
      const controller = new AbortController();
      const current = () => reading.current === controller;
      reading.current = controller;
      setBusy(true);
      setProgress(null);
      try {
        return await read({ signal: controller.signal, onProgress: (next) => current() && setProgress(next) });
      } catch (error) {
        if (!isAbortError(error)) throw error;
        if (current()) toast.info(t('common.export_cancelled'));
        return null;
      } finally {
        if (current()) {
          reading.current = null;
          setBusy(false);
          setProgress(null);
        }
      }
    },
    [t],
  );
  const cancel = useCallback(() => reading.current?.abort(), []);
  return { busy, progress, run, cancel };
}
