import { useEffect, useMemo, useState } from 'react';
import { useClientReferences } from '../../../../clients/hooks/useClientReferences';
import type { Rating } from '../../../../clients/types/Client';
import { readRatings } from '../../services/clientLookup';

/**
 * The tenant's ratings by id, read afresh once per opening of the order: the blacklist flag and
 * the debt limit live only on the rating list, and a rating changed since sign-in must count.
 * `ready` turns true once the list has answered (or failed, leaving the constants' ratings).
 */
export function useRatingRules(): { ratingById: Record<string, Rating>; ready: boolean } {
  const { ratingById: known } = useClientReferences();
  const [list, setList] = useState<Rating[] | null>(null);
  const [ready, setReady] = useState(false);

  useEffect(() => {
    let live = true;
    readRatings().then(
      (ratings) => live && (setList(ratings), setReady(true)),
      () => live && setReady(true),
    );
    return () => {
      live = false;
    };
  }, []);

  const ratingById = useMemo(() => {
    const merged: Record<string, Rating> = { ...known };
    for (const rating of list ?? []) merged[rating.id] = { ...known[rating.id], ...rating };
    return merged;
  }, [known, list]);
  return { ratingById, ready };
}
