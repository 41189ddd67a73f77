import { describe, expect, it, vi } from 'vitest';
import { PendingUploads } from '../services/PendingUploads';
import { isValidLink } from '../utils/linkRule';
import { panelItems } from '../utils/panelItems';
import { sizedFile } from './fakeApi';

function setup(objectId?: number, failing: string[] = []) {
  const uploaded: [string, unknown][] = [];
  const errors: string[] = [];
  const upload = async (file: File, scope: { object_id?: unknown }, progress: (sent: number, total: number) => void) => {
    progress(file.size / 2, file.size);
    progress(file.size, file.size);
    if (failing.includes(file.name)) throw new Error('x');
    uploaded.push([file.name, scope.object_id]);
  };
  const pending = new PendingUploads(
    { content_type: 'client', object_id: objectId },
    { uploadImage: vi.fn(upload), uploadFile: vi.fn(upload), errorText: 'Upload failed. Try again', onError: (text) => errors.push(text), preview: () => 'blob:x', releasePreview: vi.fn() },
  );
  return { pending, uploaded, errors };
}

const files = () => [sizedFile('a.jpg', 10, 'image/jpeg'), sizedFile('b.pdf', 10), sizedFile('c.pdf', 10)];

describe('pending uploads', () => {
  it('files chosen on an unsaved record stay staged until the save, then the flush uploads them', async () => {
    const { pending, uploaded } = setup();
    await pending.add(files());
    expect(pending.items.map((item) => [item.key, item.kind, item.status])).toEqual([
      ['pending-image-1', 'image', 'idle'],
      ['pending-file-2', 'file', 'idle'],
      ['pending-file-3', 'file', 'idle'],
    ]);
    expect(uploaded).toEqual([]);
    expect(await pending.flush(42)).toBe(3);
    expect(uploaded).toEqual([['a.jpg', 42], ['b.pdf', 42], ['c.pdf', 42]]);
    expect(pending.items).toEqual([]);
  });

  it('a failed upload marks its item and shows the error toast; the others continue; retry sends it again', async () => {
    const { pending, uploaded, errors } = setup(5, ['b.pdf']);
    await pending.add(files());
    expect(uploaded.map(([name]) => name)).toEqual(['a.jpg', 'c.pdf']);
    expect(pending.items).toMatchObject([{ name: 'b.pdf', status: 'error', error: 'Upload failed. Try again', progress: 100 }]);
    expect(errors).toEqual(['b.pdf: Upload failed. Try again']);
    expect(await pending.flush()).toBe(0);
    expect(errors).toHaveLength(2);
  });

  it('without a record a retry only returns the item to idle; removing drops it', async () => {
    const { pending } = setup();
    await pending.add([sizedFile('a.pdf', 1)]);
    await pending.retry('pending-file-1');
    expect(pending.items[0].status).toBe('idle');
    pending.remove('pending-file-1');
    expect(pending.items).toEqual([]);
  });
});

describe('panel list and links', () => {
  it('pending items first (newest first), then stored items newest first', () => {
    const pending = [{ key: 'pending-file-1' }, { key: 'pending-file-2' }] as never[];
    const items = panelItems(
      pending,
      [{ id: 1, image: 'https://s/x/photo%201.jpg?sig=1', created_at: '2024-01-02T00:00:00Z' }],
      [{ id: 2, file: 'https://s/doc.pdf', name: 'Contract', created_at: '2024-01-03T00:00:00Z' }],
      [{ id: 3, link: 'tovu.kz', created_at: '2024-01-01T00:00:00Z' }],
    );
    expect(items.map((item) => [item.key, item.name])).toEqual([
      ['pending-file-2', undefined],
      ['pending-file-1', undefined],
      ['file-2', 'Contract'],
      ['image-1', 'photo 1.jpg'],
      ['link-3', 'tovu.kz'],
    ]);
  });

  it.each([
    ['tovu.kz', true],
    ['https://www.tovu.kz/orders?id=5', true],
    ['http://my-site.example.co/путь', true],
    ['ftp://tovu.kz', false],
    ['tovu', false],
    ['tovu.k', false],
    ['tovu .kz', false],
    ['', false],
  ])('%s is a valid link: %s', (link, valid) => {
    expect(isValidLink(link)).toBe(valid);
  });
});
