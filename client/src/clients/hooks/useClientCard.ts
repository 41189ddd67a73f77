import { useOutletContext } from 'react-router-dom';
import type { Client } from '../types/Client';

export interface ClientCardContext {
  client: Client;
  reload(): void;
}

/** The client of the open card, for its tabs. */
export const useClientCard = () => useOutletContext<ClientCardContext>();
