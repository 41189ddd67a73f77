import type { Service, ServiceTariff, ServiceTariffBody } from '../types/Service';
import { planTariffSave, type TariffRow } from '../utils/tariffRows';

/** The calls a service form save makes (the services resource, or a stand-in in tests). */
export interface ServiceWriter {
  post(body: unknown): Promise<Service>;
  patch(id: number, body: unknown): Promise<Service>;
  uploadImage(id: number, image: Blob | ''): Promise<Service>;
  createTarif(serviceId: number, body: ServiceTariffBody): Promise<ServiceTariff>;
  updateTarif(serviceId: number, tariffId: number, body: ServiceTariffBody): Promise<ServiceTariff>;
}

export interface ServiceFormValues {
  name: string;
  extra?: Record<string, unknown>;
  /** A new picture to upload, '' to remove it; undefined leaves it alone. */
  image?: Blob | '';
}

/** Told what is already written, so a retry after a failure does not create it twice. */
export interface SaveProgress {
  serviceSaved?(id: number): void;
  tariffCreated?(rowKey: string, tariff: ServiceTariff): void;
}

/**
 * Saves the service itself (without its picture, always with `slug` null; a new one of type 1),
 * uploads a new picture, then writes the tariff rows one after another in their order: new
 * rows are created, saved rows patched only when they changed. Returns the service's id.
 */
export async function saveServiceForm(
  writer: ServiceWriter,
  serviceId: number | null,
  values: ServiceFormValues,
  rows: TariffRow[],
  loaded: ServiceTariff[],
  progress: SaveProgress = {},
): Promise<number> {
  const body = { name: values.name.trim(), slug: null, ...(values.extra ? { extra: values.extra } : {}) };
  const saved = serviceId == null ? await writer.post({ ...body, type: 1 }) : await writer.patch(serviceId, body);
  const id = saved.id ?? serviceId!;
  progress.serviceSaved?.(id);
  if (values.image !== undefined) await writer.uploadImage(id, values.image);
  for (const step of planTariffSave(rows, serviceId == null ? [] : loaded)) {
    if (step.kind === 'create') progress.tariffCreated?.(step.key, await writer.createTarif(id, step.body));
    else await writer.updateTarif(id, step.id, step.body);
  }
  return id;
}
