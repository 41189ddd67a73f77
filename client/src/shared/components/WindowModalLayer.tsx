import { createContext, useContext } from 'react';
import type { ModalService } from '../services/ModalService';
import { ModalStack } from './ModalStack';

/**
 * Whether this tree is the window's front tab. Every desktop tab keeps its own screens (and
 * layout) mounted, but the window has one modal layer: only the front tab draws it.
 */
export const FrontTabContext = createContext(true);

/** The modal stack, drawn once per window. */
export function WindowModalLayer({ service }: { service: ModalService }) {
  return useContext(FrontTabContext) ? <ModalStack service={service} /> : null;
}
