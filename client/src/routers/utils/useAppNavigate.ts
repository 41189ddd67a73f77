import { useCallback } from 'react';
import { useNavigate, type NavigateOptions, type To } from 'react-router-dom';
import { filterMemory } from './FilterMemory';

/** Navigation for screens: a plain path returns with the filters it was left with. */
export function useAppNavigate() {
  const navigate = useNavigate();
  return useCallback(
    (to: To | number, options?: NavigateOptions) => {
      if (typeof to === 'number') navigate(to);
      else navigate(filterMemory.resolve(to), options);
    },
    [navigate],
  );
}
