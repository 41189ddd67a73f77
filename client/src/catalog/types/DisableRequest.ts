export enum DisableMethod {
  DELETED = 0,
  ARCHIVED = 1,
  WRITTEN_OFF = 2,
}

/** Write-off kinds as the service stores them. */
export type WriteOffType = '0' | '1';

/** Archive, delete or write off products, units, sets and services (or bring them back). */
export interface DisableRequest {
  group_ids?: number[];
  inventory_ids?: number[];
  set_ids?: number[];
  service_ids?: number[];
  method: DisableMethod;
  disable: boolean;
  comment?: string;
  extra?: { type?: WriteOffType; comment?: string; [key: string]: unknown };
}

/** A kept disable request: what the archive lists and a restore names by `id`. */
export interface DisableRecord extends DisableRequest {
  id: number;
  restored?: boolean;
}
