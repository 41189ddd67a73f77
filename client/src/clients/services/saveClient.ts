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

/**
 * Saves the client form: the record (refusals reach the caller untouched, so the form can put
 * the messages on its fields), then the new photo, the added files and the rating notes.
 * Returns the client as the service now has it.
 */
export async function saveClient(
  ports: SaveClientPorts,
  values: ClientFormValues,
  options: { id?: number; country?: CountryCode },
): Promise<Client> {
  const body = buildClientBody(values, options.country);
  let client: Client;
  if (options.id !== undefined) {
    await ports.clients.patch(options.id, body, QUIET);
    client = await ports.clients.get(options.id);
  } else {
    const created = await ports.clients.post(body, QUIET);
    client = await ports.clients.get(created.id);
  }
  if (typeof File !== 'undefined' && values.avatar instanceof File) client = await ports.clients.uploadAvatar(client.id, values.avatar);
  const files = Array.isArray(values.files) ? (values.files as File[]) : [];
  if (files.length) await ports.clients.attachFiles(client.id, files);

  const plan = planRatingNotes((values.notes ?? {}) as Record<number, RatingNote>, client.ticks ?? []);
  await Promise.all([
    ...plan.create.map((note) => ports.ratingNotes.create(note.relation, note.body)),
    ...plan.update.map((note) => ports.ratingNotes.patch(note.id, { body: note.body })),
    ...plan.remove.map((id) => ports.ratingNotes.delete(id)),
  ]);
  return client;
}
