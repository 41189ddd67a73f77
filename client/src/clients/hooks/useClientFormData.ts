import { useEffect, useState } from 'react';
import { clientServices } from '../services/clientServices';
import type { Client, RatingNote } from '../types/Client';

export interface ClientFormData {
  client: Client;
  values: Record<string, unknown>;
}

/** The stored client, both document records and the rating notes, as form values. */
export async function loadClientForm(id: number): Promise<ClientFormData> {
  const services = clientServices();
  const client = await services.clients.get(id);
  const [individual, legal, notes] = await Promise.all([
    services.clients.getPassport(id, 'individual'),
    services.clients.getPassport(id, 'legal'),
    Promise.all(
      (client.ticks ?? []).map(async (relation) => {
        const found = await services.ratingNotes.notesOf(relation.id).catch(() => []);
        const note = found[0];
        return [relation.tick, note ? { id: note.id, tick: relation.tick, relation: relation.id, body: note.body, author: note.author } : undefined] as const;
      }),
    ),
  ]);
  const { avatar: _avatar, ...rest } = client;
  return {
    client,
    values: {
      ...rest,
      ticks: (client.ticks ?? []).map((relation) => relation.tick),
      individual,
      legal,
      extra: client.extra ?? {},
      notes: Object.fromEntries(notes.filter(([, note]) => note)) as Record<number, RatingNote>,
    },
  };
}

/** Loads the client to edit (nothing while creating). */
export function useClientFormData(id: number | undefined) {
  const [data, setData] = useState<ClientFormData | null>(null);
  const [failed, setFailed] = useState(false);
  useEffect(() => {
    if (id === undefined) return;
    let current = true;
    setData(null);
    setFailed(false);
    loadClientForm(id).then(
      (loaded) => current && setData(loaded),
      () => current && setFailed(true),
    );
    return () => {
      current = false;
    };
  }, [id]);
  return { data, failed };
}
