import { invoke } from '../ipc/invoke';

// The window's own title-bar actions (the window has no system frame).
export const appWindow = {
  minimize: (): Promise<void> => invoke('window_minimize'),
  toggleMaximize: (): Promise<void> => invoke('window_toggle_maximize'),
  close: (): Promise<void> => invoke('window_close'),
  startDragging: (): Promise<void> => invoke('window_start_dragging'),
};
