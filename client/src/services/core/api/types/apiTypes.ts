import type { AxiosResponse, ResponseType } from 'axios';

declare module 'axios' {
  interface AxiosRequestConfig {
    /** Already re-sent once after a token refresh. */
    _retry?: boolean;
    /** Already re-sent once after a 429. */
    _throttled?: boolean;
    /** Whether the screen that asked is still there (null: asked for no screen). */
    _owner?: (() => boolean) | null;
    /** The session the request was sent in (see `ApiSessionPort.epoch`). */
    _epoch?: number;
  }
}

/** Query parameters, including the pipeline's own options (kept in the sent query). */
export type QueryParams = Record<string, unknown> & {
  skip_loader?: boolean;
  skip_size_check?: boolean;
  skip_error_handling?: boolean;
};

export interface RequestOptions {
  params?: QueryParams;
  headers?: Record<string, string>;
  responseType?: ResponseType;
  /** Aborting ends the request, and any retry of it after a lost connection. */
  signal?: AbortSignal;
  /** Who asked (see requestOwner); by default the screen in front when the request starts. */
  owner?: (() => boolean) | null;
}

export type ApiResponse<T = unknown> = AxiosResponse<T>;

/** A page of a list endpoint. */
export interface PagedList<T> {
  count: number;
  next: string | null | false;
  previous?: string | null;
  results: T[];
  page?: number;
}

export const EMPTY_PAGED_LIST: PagedList<never> = Object.freeze({
  count: 0,
  next: false,
  page: 0,
  results: [],
}) as PagedList<never>;

export type ModalIcon = 'wifi_off' | 'cloud_off' | 'search_off' | 'block' | 'warning' | 'lock' | 'error';
export type ModalAccent = 'warning' | 'alert' | 'neutral' | 'success';

export interface MessageModalOptions {
  id?: string;
  icon?: ModalIcon;
  accent?: ModalAccent;
  title?: string;
  size?: 'xs' | 'sm' | 'hmd' | 'md' | 'lg' | 'xl' | number;
  /** A primary link button shown above "Back". */
  link?: { label: string; to: string };
}

/** How the API client talks to the modal layer (kept abstract so the client has no React in it). */
export interface MessagePresenter {
  showMessageModal(message: string, options?: MessageModalOptions): void;
  isOpen(id: string): boolean;
  closeAll(): void;
}
