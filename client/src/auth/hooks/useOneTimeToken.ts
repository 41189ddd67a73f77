import { useCallback, useRef, useState } from 'react';

/**
 * The bot check's token, good for one request: `take` hands it over and clears it, and the
 * widget is drawn afresh (its `generation` changes) to earn the next one.
 */
export function useOneTimeToken() {
  const [token, setTokenState] = useState('');
  const [generation, setGeneration] = useState(0);
  const current = useRef('');
  const setToken = useCallback((next: string) => {
    current.current = next;
    setTokenState(next);
  }, []);
  const take = useCallback((): string => {
    const taken = current.current;
    current.current = '';
    setTokenState('');
    setGeneration((n) => n + 1);
    return taken;
  }, []);
  return { token, setToken, take, generation };
}
