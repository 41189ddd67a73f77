import { useMemo } from 'react';
import { useAppContext } from '../../app/context/AppContext';
import type { AttractionMethod, Rating } from '../types/Client';

/** The tenant's ratings and attraction sources from the constants, as lists and by id. */
export function useClientReferences() {
  const { constants } = useAppContext();
  return useMemo(() => {
    const ratings = (constants?.CLIENT_TICKS ?? []) as unknown as Rating[];
    const attractions = (constants?.CLIENT_ATTRACTION_METHOD ?? []) as unknown as AttractionMethod[];
    return {
      ratings,
      attractions,
      ratingById: Object.fromEntries(ratings.map((rating) => [rating.id, rating])) as Record<string, Rating>,
      attractionById: Object.fromEntries(attractions.map((source) => [source.id, source])) as Record<string, AttractionMethod>,
    };
  }, [constants]);
}

export const attractionName = (source: AttractionMethod | undefined) => source?.label ?? source?.name ?? '';
