import { firstValueFrom } from 'rxjs';
import { describe, expect, it, vi } from 'vitest';
import { createAttachmentServices } from '../services/attachmentServices';
import type { ImageCodec } from '../utils/compressImage';
import { sameScope, scopeKey } from '../utils/scopeKey';
import { fakeApi, formFields, sizedFile } from './fakeApi';

const MiB = 1024 * 1024;
const untouched: ImageCodec = { decode: () => Promise.reject(new Error('no decoder')), encode: async () => null };

function setup(answers = {}, codec: ImageCodec = untouched) {
  const { api, calls } = fakeApi({
    'POST /v1/attachments/direct/init/': { url: 'https://store.test/put/1', key: 'k1' },
    'POST /v1/attachments/direct/complete/': { id: 9 },
    ...answers,
  });
  const put = vi.fn(async (_url: string, body: Blob, progress?: (sent: number, total: number) => void) => progress?.(body.size, body.size));
  const notices: string[] = [];
  const notice = () => ({ show: (text: string) => notices.push(text), close: () => notices.push('closed') });
  return { calls, put, notices, services: createAttachmentServices(api, { codec, put, notice }) };
}

describe('scopes', () => {
  it.each([
    [{ content_type: 'client', object_id: 5 }, { content_type: 'client', object_id: 5 }, true],
    [{ content_type: 'client', object_id: 5 }, { content_type: 'client', object_id: 5, type: 'passport' }, false],
    [{ content_type: 'client', object_id: 5 }, { content_type: 'inventory', object_id: 5 }, false],
    [{ content_type: 'client', object_id__in: [1, 2] }, { content_type: 'client', object_id__in: [1, 2] }, true],
    [{ content_type: 'client', object_id__in: [1, 2] }, { content_type: 'client', object_id__in: [2, 1] }, false],
  ])('%j equals %j: %s', (a, b, equal) => {
    expect(sameScope(a, b)).toBe(equal);
  });

  it('the cache key joins the four values by "|" and the ids by ","', () => {
    expect(scopeKey({ content_type: 'orderrequest', object_id: 7, type: 'act' })).toBe('orderrequest|act|7|');
    expect(scopeKey({ content_type: 'inventory', object_id__in: [3, 4] })).toBe('inventory|||3,4');
  });

  it('loads of different scopes are independent and the latest load of a scope wins', async () => {
    const gates: Record<string, (value: unknown) => void> = {};
    const { services } = setup({
      'GET /v1/attachments/files/': (call: any) =>
        new Promise((resolve) => (gates[`${call.options.params.object_id}-${Object.keys(gates).length}`] = resolve)),
    });
    const { files } = services;
    const a = { content_type: 'client', object_id: 1 };
    const b = { content_type: 'client', object_id: 2 };
    const seenA: unknown[] = [];
    files.filesFor$(a).subscribe((list) => seenA.push(list));
    const first = files.cache(a);
    const other = files.cache(b);
    const second = files.cache(a);
    gates['1-2']([{ id: 'new' }]);
    gates['2-1']({ results: [{ id: 'b' }] });
    gates['1-0']([{ id: 'old' }]);
    await Promise.all([first, other, second]);
    expect(seenA).toEqual([[{ id: 'new' }]]);
    expect(await firstValueFrom(files.filesFor$(b))).toEqual([{ id: 'b' }]);
  });
});

describe('upload paths', () => {
  it.each([
    ['file of 8 MiB', 'files', sizedFile('a.pdf', 8 * MiB, 'application/pdf'), 'form'],
    ['file of 9 MiB', 'files', sizedFile('a.pdf', 9 * MiB, 'application/pdf'), 'direct'],
    ['image of 10 MiB', 'images', sizedFile('a.gif', 10 * MiB, 'image/gif'), 'form'],
    ['image of 10 MiB and a byte', 'images', sizedFile('a.gif', 10 * MiB + 1, 'image/gif'), 'direct'],
  ] as const)('a %s goes by %s', async (_label, service, file, path) => {
    const { services, calls, put } = setup();
    const scope = { content_type: 'orderrequest', object_id: 4, type: 'act' };
    const progress = vi.fn();
    await (service === 'files' ? services.files.upload(file, scope, progress) : services.images.upload(file, scope, progress));
    const sent = calls.filter((call) => call.method === 'post').map((call) => call.path);
    if (path === 'form') {
      expect(sent).toEqual([`/v1/attachments/${service}/`]);
      expect(put).not.toHaveBeenCalled();
    } else {
      expect(sent).toEqual(['/v1/attachments/direct/init/', '/v1/attachments/direct/complete/']);
      expect(calls[0].body).toEqual({ file_name: file.name, kind: service === 'files' ? 'file' : 'image' });
      expect(put).toHaveBeenCalledWith('https://store.test/put/1', file, progress);
      expect(calls[1].body).toEqual({ key: 'k1', kind: service === 'files' ? 'file' : 'image', file_name: file.name, content_type: 'orderrequest', object_id: 4, type: 'act' });
      expect(progress).toHaveBeenCalledWith(file.size, file.size);
    }
    // The scope is reloaded afterwards.
    expect(calls.at(-1)).toMatchObject({ method: 'get', path: `/v1/attachments/${service}/`, options: { params: { content_type: 'orderrequest', object_id: 4, type: 'act' } } });
  });

  it('form uploads carry the scope and the name; images skip the size check', async () => {
    const { services, calls } = setup();
    await services.files.post(sizedFile('contract.pdf', 10), { content_type: 'client', object_id: 3 });
    await services.images.post(sizedFile('p.png', 10, 'image/png'), { content_type: 'client', object_id: 3, type: 'passport' });
    expect(formFields(calls[0].body)).toEqual([['file', 'file:contract.pdf'], ['content_type', 'client'], ['object_id', '3'], ['name', 'contract.pdf']]);
    expect(calls[0].options?.params?.skip_size_check).toBeUndefined();
    expect(formFields(calls[1].body)).toEqual([['image', 'file:p.png'], ['content_type', 'client'], ['object_id', '3'], ['name', 'p.png'], ['type', 'passport']]);
    expect(calls[1].options.params.skip_size_check).toBe(true);
  });

  it('bulk image upload counts compressions in its toast and sends one "images" field per file', async () => {
    const codec: ImageCodec = { decode: async () => ({ width: 100, height: 100 }), encode: async () => new Blob([new Uint8Array(10)]) };
    const { services, calls, notices } = setup({}, codec);
    const files = [sizedFile('a.jpg', 300 * 1024, 'image/jpeg'), sizedFile('b.gif', 10, 'image/gif'), sizedFile('c.heic', 10)];
    await services.images.bulkPost(files, { content_type: 'inventory', object_id: 2 });
    expect(notices).toEqual(['Сжатие изображений 0/2...', 'Сжатие изображений 1/2...', 'Сжатие изображений 2/2...', 'closed']);
    expect(calls[0].path).toBe('/v1/attachments/images/bulk_create/');
    expect(formFields(calls[0].body)).toEqual([['images', 'file:a.jpg'], ['images', 'file:b.gif'], ['images', 'file:c.jpg'], ['content_type', 'inventory'], ['object_id', '2']]);
  });

  it('changes to comments and links reload the scope and filter they belong to', async () => {
    const { services, calls } = setup();
    await services.comments.cache({ content_type: 'client', object_id: 1 });
    await services.comments.post({ body: 'x' });
    await services.links.list('inventory', 8);
    await services.links.update(3, { name: 'n', link: 'a.kz' });
    const gets = calls.filter((call) => call.method === 'get').map((call) => [call.path, call.options.params]);
    expect(gets).toEqual([
      ['/v1/attachments/comments/', { content_type: 'client', object_id: 1, skip_error_handling: true }],
      ['/v1/attachments/comments/', { content_type: 'client', object_id: 1, skip_error_handling: true }],
      ['/v1/attachments/links/', { content_type: 'inventory', object_id: 8, skip_error_handling: true }],
      ['/v1/attachments/links/', { content_type: 'inventory', object_id: 8, skip_error_handling: true }],
    ]);
    expect(calls.find((call) => call.method === 'put')).toMatchObject({ path: '/v1/attachments/links/3/' });
  });
});
