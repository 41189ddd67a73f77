import type { ClientTickRelation, RatingNote } from '../types/Client';

export interface NotePlan {
  create: { relation: number; body: string }[];
  update: { id: number; body: string }[];
  remove: number[];
}

/**
 * What to send for the notes of the saved client's ratings: a new note with text is created, a
 * stored one with text updated, a stored one emptied deleted. Notes of ratings no longer chosen
 * go with their relation.
 */
export function planRatingNotes(notes: Record<number, RatingNote | undefined>, relations: ClientTickRelation[]): NotePlan {
  const plan: NotePlan = { create: [], update: [], remove: [] };
  for (const relation of relations) {
    const note = notes[relation.tick];
    if (!note) continue;
    const body = String(note.body ?? '').trim();
    if (note.id === undefined) {
      if (body) plan.create.push({ relation: relation.id, body });
    } else if (body) plan.update.push({ id: note.id, body });
    else plan.remove.push(note.id);
  }
  return plan;
}
