import type { InspectionRecord } from '../types/Lifecycle';
import { inspectionEntry, type InspectionDraft } from '../utils/inspectionLines';
import type { ActionAttachments } from './actionAttachments';

export interface InspectionPorts {
  attachments: Pick<ActionAttachments, 'uploadImages'>;
  createInspection(record: InspectionRecord): Promise<unknown>;
}

/** Which step of an inspection failed: its photos, or the record itself. */
export class InspectionError extends Error {
  constructor(readonly step: 'upload' | 'record', readonly reason: unknown) {
    super(step);
  }
}

/**
 * Files an inspection: each unit's photos first (they belong to the unit), then the record
 * naming them. A failed upload stops before the record, so a retry sends everything again.
 */
export async function submitInspection(
  ports: InspectionPorts,
  orderId: number,
  drafts: InspectionDraft[],
  stateName: (state: number | string) => string,
  withMileage: boolean,
): Promise<InspectionRecord> {
  const images = await Promise.all(drafts.map((draft) =>
    draft.photos.length ? ports.attachments.uploadImages(draft.photos, { content_type: 'inventory', object_id: draft.line.inventory!.id }) : Promise.resolve([]),
  )).catch((error: unknown) => {
    throw new InspectionError('upload', error);
  });
  const record: InspectionRecord = {
    request_id: orderId,
    inventories: drafts.map((draft, index) => inspectionEntry(draft, stateName(draft.state!), images[index], withMileage)),
  };
  await ports.createInspection(record).catch((error: unknown) => {
    throw new InspectionError('record', error);
  });
  return record;
}
