import type { CountryCode } from 'libphonenumber-js';
import type { Client, RatingNote } from '../types/Client';
import { buildClientBody, type ClientFormValues } from '../utils/clientBody';
import { planRatingNotes } from '../utils/ratingNotes';
import type { ClientsService } from './ClientsService';
import type { RatingNotesService } from './ReferenceServices';

export interface SaveClientPorts {
  clients: Pick<ClientsService, 'post' | 'patch' | 'get' | 'uploadAvatar' | 'attachFiles'>;
  ratingNotes: Pick<RatingNotesService, 'create' | 'patch' | 'delete'>;
}

const QUIET = { params: { skip_error_handling: true } };

/** The parts sent after the record that did not go through (the record itself is saved). */
export type UnsavedPart = 'avatar' | 'files' | 'notes';

/**
 * Saves the client form: the record (refusals reach the caller untouched, so the form can put
 * the messages on its fields), then the new photo, the added files and the rating notes. Once
 * the record is saved, a failure of those follow-up parts no longer fails the save (saving
 * again would create the client twice); they are reported back instead.
 */
export async function saveClient(
  ports: SaveClientPorts,
  values: ClientFormValues,
  options: { id?: number; country?: CountryCode },
): Promise<{ client: Client; unsaved: UnsavedPart[] }> {
  const body = buildClientBody(values, options.country);
  let client: Client;
  if (options.id !== undefined) {
    await ports.clients.patch(options.id, body, QUIET);
    client = await ports.clients.get(options.id);
  } else {
    const created = await ports.clients.post(body, QUIET);
    client = await ports.clients.get(created.id);
  }
  const unsaved: UnsavedPart[] = [];
  const attempt = async (part: UnsavedPart, work: () => Promise<unknown>) => {
    try {
      await work();
    } catch {
      unsaved.push(part);
    }
  };
  if (typeof File !== 'undefined' && values.avatar instanceof File) {
    const avatar = values.avatar;
    await attempt('avatar', async () => (client = await ports.clients.uploadAvatar(client.id, avatar)));
  }
  const files = Array.isArray(values.files) ? (values.files as File[]) : [];
  if (files.length) await attempt('files', () => ports.clients.attachFiles(client.id, files));

  const plan = planRatingNotes((values.notes ?? {}) as Record<number, RatingNote>, client.ticks ?? []);
  const writes = [
    ...plan.create.map((note) => () => ports.ratingNotes.create(note.relation, note.body)),
    ...plan.update.map((note) => () => ports.ratingNotes.patch(note.id, { body: note.body }, QUIET)),
    ...plan.remove.map((id) => () => ports.ratingNotes.delete(id, QUIET)),
  ];
  if (writes.length) await attempt('notes', () => Promise.all(writes.map((write) => write())));
  return { client, unsaved };
}
