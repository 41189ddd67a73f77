// window.desktopAPI: the host features grouped for the screens. Members are
// filled as their features land in the desktop program; code checks for a
// member before using it.

export type SmartPosRequestOptions = {
  host: string;
  port?: number;
  path: string;
  method?: string;
  query?: Record<string, unknown>;
  headers?: Record<string, string>;
  body?: string;
  timeoutMs?: number;
};

export type SmartPosResponse = {
  ok: boolean;
  status: number;
  data: unknown;
  error?: string;
};

export type DesktopAPI = {
  printer?: {
    list(): Promise<string[]>;
    print(name: string, bytes: Uint8Array | number[]): Promise<null>;
  };
  smartPos?: {
    request(options: SmartPosRequestOptions): Promise<SmartPosResponse>;
  };
  googleOAuth?: {
    start(): Promise<{ redirectUri: string }>;
    waitForCode(): Promise<{ code: string }>;
    cancel(): Promise<null>;
    openExternal(url: string): Promise<void>;
  };
  updater?: {
    getState(): unknown;
    checkNow(): Promise<unknown>;
    installNow(): Promise<unknown>;
    onState(listener: (state: unknown) => void): () => void;
  };
};
