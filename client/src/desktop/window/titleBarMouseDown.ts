import type { MouseEvent } from 'react';
import { appWindow } from './appWindow';

/**
 * A press on an empty part of a title bar (the element the handler sits on, not
 * its buttons): the second press of a double click toggles maximised (also the
 * fourth, when a double click follows right on another), any other moves the
 * window while the button is held.
 */
export function titleBarMouseDown(event: MouseEvent) {
  if (event.button !== 0 || event.target !== event.currentTarget) return;
  const action = event.detail > 0 && event.detail % 2 === 0 ? appWindow.toggleMaximize : appWindow.startDragging;
  void action().catch(() => {});
}
