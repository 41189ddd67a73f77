import { useEffect, useState } from 'react';
import { readClient, type ClientSummary } from '../../services/clientLookup';

/**
 * The order's client record. A client just picked or created shows at once from the record in
 * hand; the full record is then read so the figures and ratings are current. `complete` is true
 * once that read has answered (a failed read keeps what is in hand).
 */
export function useOrderClient(clientId: number | null) {
  const [state, setState] = useState<{ client: ClientSummary | null; complete: boolean }>({ client: null, complete: false });

  useEffect(() => {
    if (clientId === null) {
      setState({ client: null, complete: false });
      return;
    }
    let live = true;
    setState((current) => ({ client: current.client?.id === clientId ? current.client : { id: clientId }, complete: false }));
    readClient(clientId).then(
      (record) => live && setState({ client: record, complete: true }),
      () => live && setState((current) => ({ client: current.client ?? { id: clientId }, complete: true })),
    );
    return () => {
      live = false;
    };
  }, [clientId]);

  /** Shows a record already in hand (picked from the list or just created) while the read runs. */
  const show = (client: ClientSummary) => setState({ client, complete: false });
  return { ...state, show };
}
