import { describe, expect, it } from 'vitest';
import { ItemKind, type OrderItem } from '../../orders/types/Order';
import { submitInspection } from '../services/submitInspection';
import type { InspectionRecord } from '../types/Lifecycle';
import { inspectionComplete, inspectionLines, newDrafts } from '../utils/inspectionLines';
import { lineOfBarcode, selectionGroups } from '../utils/selectionGroups';

const line = (id: number, extra: Partial<OrderItem> = {}): OrderItem => ({
  id, inventory: { id: 100 + id, unique_id: `U${id}`, extra: { colour: 'red', total_distance: '1200' } }, inventory_group: 1, type: ItemKind.RENT,
  tarif: null, tarif_price: '0', tarif_duration: null, start_at: null, end_at: null, ...extra,
});

describe('the inspection', () => {
  it('lists rented units not returned yet', () => {
    const lines = [line(1), line(2, { type: ItemKind.SELL }), line(3, { fact_end_at: '2026-12-01T00:00:00Z' }), line(4, { inventory: null })];
    expect(inspectionLines(lines).map((entry) => entry.id)).toEqual([1]);
  });

  it.each([
    ['every state set', [{ state: 1, mileage: '' }], false, true],
    ['a state missing', [{ state: 1, mileage: '' }, { state: null, mileage: '' }], false, false],
    ['mileage asked and given', [{ state: 1, mileage: '1300' }], true, true],
    ['mileage asked and missing', [{ state: 1, mileage: ' ' }], true, false],
    ['mileage that is not a number', [{ state: 1, mileage: 'far' }], true, false],
    ['nothing to inspect', [], false, false],
  ])('is complete with %s: %s', (_name, entries, withMileage, complete) => {
    const drafts = entries.map((entry, index) => ({ ...newDrafts([line(index + 1)])[0], ...entry }));
    expect(inspectionComplete(drafts, withMileage)).toBe(complete);
  });

  it('uploads the photos to each unit first, then sends the record naming them', async () => {
    const calls: string[] = [];
    let sent: InspectionRecord | undefined;
    const photo = new File(['x'], 'p.jpg', { type: 'image/jpeg' });
    const drafts = newDrafts([line(1), line(2)]);
    drafts[0] = { ...drafts[0], state: 3, comment: '', mileage: '1300', photos: [photo, photo] };
    drafts[1] = { ...drafts[1], state: 4, comment: 'Scratch', mileage: '' };
    const record = await submitInspection({
      attachments: { uploadImages: async (files, target) => { calls.push(`photos ${target.content_type} ${target.object_id}`); return files.map((_, i) => 50 + i); } },
      createInspection: async (value) => { calls.push('record'); sent = value; },
    }, 7, drafts, (state) => `state ${state}`, true);
    expect(calls).toEqual(['photos inventory 101', 'record']);
    expect(sent).toBe(record);
    expect(record).toEqual({
      request_id: 7,
      inventories: [
        { request_inventory: 1, inventory: 101, state: 3, body: 'state 3', extra: { colour: 'red', total_distance: 1300 }, images: [50, 51] },
        { request_inventory: 2, inventory: 102, state: 4, body: 'Scratch', extra: { colour: 'red', total_distance: 0 }, images: [] },
      ],
    });
  });

  it('sends no record when a photo cannot be uploaded', async () => {
    const calls: string[] = [];
    const drafts = newDrafts([line(1)]).map((draft) => ({ ...draft, state: 1, photos: [new File(['x'], 'p.jpg')] }));
    await expect(submitInspection({
      attachments: { uploadImages: async () => { throw new Error('upload'); } },
      createInspection: async () => { calls.push('record'); },
    }, 7, drafts, String, false)).rejects.toMatchObject({ step: 'upload' });
    expect(calls).toEqual([]);
  });

  it('keeps the unit\'s mileage as a number when none is asked', async () => {
    let sent: InspectionRecord | undefined;
    const drafts = newDrafts([line(1)]).map((draft) => ({ ...draft, state: 1 }));
    await submitInspection({ attachments: { uploadImages: async () => [] }, createInspection: async (value) => { sent = value; } }, 7, drafts, String, false);
    expect(sent?.inventories[0].extra.total_distance).toBe(1200);
  });
});

describe('the selection dialog', () => {
  it('shows product groups, then set instances, then single lines', () => {
    const lines = [
      line(1, { inventory_group: 2 }),
      line(2, { set_group: 'a', inventory_group: 2 }),
      line(3, { inventory_group: null }),
      line(4, { inventory_group: 5 }),
      line(5, { set_group: 'a' }),
      line(6, { inventory_group: 2 }),
    ];
    expect(selectionGroups(lines).map((group) => [group.kind, group.id, group.lines.map((entry) => entry.id)])).toEqual([
      ['group', 2, [1, 6]],
      ['group', 5, [4]],
      ['set', 'a', [2, 5]],
      ['single', null, [3]],
    ]);
  });

  it.each([
    ['U2', 2],
    [' U2 ', 2],
    ['U9', undefined],
    ['', undefined],
  ])('a scanned %j ticks line %s', (code, id) => expect(lineOfBarcode([line(1), line(2)], code)?.id).toBe(id));
});
