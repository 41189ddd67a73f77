// The transport the desktop program installs before any page script runs.
// Its presence is what marks the page as running inside the program.
export interface HostTransport {
  post(frame: string): void;
  onMessage(listener: (frame: string) => void): void;
}

export const hostTransport: HostTransport | undefined =
  typeof window !== 'undefined'
    ? (window as unknown as { __TOVU_IPC__?: HostTransport }).__TOVU_IPC__
    : undefined;

export const isDesktopHost: boolean = hostTransport !== undefined;
