import { describe, expect, it, vi } from 'vitest';
import { type CommentDraft, CommentSubmitter, canSubmit } from '../services/CommentSubmitter';
import { chipsOf, commentLinks, splitBody } from '../utils/bodyTokens';
import { elapsed } from '../utils/elapsed';
import { filterComments } from '../utils/filterComments';
import { safeMarkup } from '../utils/safeMarkup';

const draft = (changes: Partial<CommentDraft> = {}): CommentDraft => ({
  body: 'Hello',
  chips: [],
  content_type: 'orderrequest',
  object_id: 7,
  removed: [],
  remaining: 0,
  staged: 0,
  ...changes,
});

function submitter(stored: number[] = []) {
  let nextId = 100;
  const deps = {
    post: vi.fn(async (body: Record<string, unknown>) => ({ id: nextId++, ...body }) as never),
    patch: vi.fn(async (id: number, body: Record<string, unknown>) => ({ id, ...body }) as never),
    delete: vi.fn(async () => undefined),
    refresh: vi.fn(),
    uploadStaged: vi.fn(async () => stored.shift() ?? 0),
    deleteAttachment: vi.fn(async () => undefined),
  };
  return { deps, submitter: new CommentSubmitter(deps) };
}

describe('comment body', () => {
  it('is cut at its tokens; anything that is not a token stays text', () => {
    expect(splitBody('Hi {user:12}, see {orderrequest:5} {Bad:1}')).toEqual([
      { text: 'Hi ' },
      { kind: 'user', id: 12, raw: '{user:12}' },
      { text: ', see ' },
      { kind: 'orderrequest', id: 5, raw: '{orderrequest:5}' },
      { text: ' {Bad:1}' },
    ]);
  });

  it.each([
    ['only a mention of a colleague sends no links', '{user:3} look', [], []],
    ['chips and links in the text each once', 'see {client:4} and {inventory:9}', [{ content_type: 'client', object_id: 4 }, { content_type: 'service', object_id: 2 }], [
      { content_type: 'client', object_id: 4 },
      { content_type: 'service', object_id: 2 },
      { content_type: 'inventory', object_id: 9 },
    ]],
  ])('%s', (_label, body, chips, links) => {
    expect(commentLinks(chips, body)).toEqual(links);
  });

  it('editing a comment whose text already links a client makes no chip for it', () => {
    const links = [{ content_type: 'client', object_id: 4, label: 'Ann' }, { content_type: 'inventory', object_id: 1, label: 'Cam' }];
    expect(chipsOf({ body: 'for {client:4}', links })).toEqual([links[1]]);
  });

  it.each([
    ['<b>bold</b> <strong>s</strong> <i>i</i> <em>e</em> <u>u</u> <s>x</s><br><p><span>p</span></p>', '<b>bold</b> <strong>s</strong> <i>i</i> <em>e</em> <u>u</u> <s>x</s><br><p><span>p</span></p>'],
    ['a<script>alert(1)</script><style>p{}</style><iframe src="x">in</iframe><object>o</object>b', 'ab'],
    ['<div onclick="x()"><h1>Title</h1><img src=x onerror=y>text</div>', 'Titletext'],
    ['<a href="https://tovu.kz">site</a>', '<a href="https://tovu.kz" target="_blank" rel="noopener noreferrer">site</a>'],
    ['<a href="tel:+77001112233">call</a>', '<a href="tel:+77001112233" target="_blank" rel="noopener noreferrer">call</a>'],
    ['<a href="javascript:alert(1)">bad</a> <a href="ftp://x">ftp</a>', 'bad ftp'],
    ['<span style="color:red" class="x">s</span>', '<span>s</span>'],
  ])('safe markup of %s', (html, expected) => {
    expect(safeMarkup(html)).toBe(expected);
  });
});

describe('submitting a comment', () => {
  it.each([
    ['text', draft(), true],
    ['no record id yet', draft({ object_id: undefined }), false],
    ['nothing typed', draft({ body: '  ' }), false],
    ['only staged files', draft({ body: '', staged: 1 }), true],
    ['only markup without text', draft({ body: '<p> </p>' }), false],
    ['all files removed and no text', draft({ body: '', removed: [{ kind: 'file', id: 1 }], remaining: 0 }), false],
    ['a file removed, one kept', draft({ body: '', removed: [{ kind: 'file', id: 1 }], remaining: 1 }), true],
  ])('%s: allowed %s', (_label, value, allowed) => {
    expect(canSubmit(value, { saving: false, recording: false })).toBe(allowed);
  });

  it('is not allowed while saving or recording', () => {
    expect(canSubmit(draft(), { saving: true, recording: false })).toBe(false);
    expect(canSubmit(draft(), { saving: false, recording: true })).toBe(false);
  });

  it('a comment whose uploads partly failed is kept and patched by the next submit', async () => {
    const { deps, submitter: s } = submitter([1, 1]);
    expect(await s.submit(draft({ staged: 2 }))).toBe('partial');
    expect(deps.post).toHaveBeenCalledTimes(1);
    expect(deps.uploadStaged).toHaveBeenCalledWith(100);
    expect(s.pendingId).toBe(100);
    expect(await s.submit(draft({ staged: 1 }))).toBe('saved');
    expect(deps.post).toHaveBeenCalledTimes(1);
    expect(deps.patch).toHaveBeenCalledWith(100, expect.objectContaining({ body: 'Hello', object_id: 7 }));
    expect(s.pendingId).toBeNull();
  });

  it('a new comment left without text or any stored file is deleted again', async () => {
    const { deps, submitter: s } = submitter([0]);
    expect(await s.submit(draft({ body: '', staged: 1 }))).toBe('deleted');
    expect(deps.delete).toHaveBeenCalledWith(100);
  });

  it('an edited comment is patched, the removed attachments deleted, and links sent without duplicates', async () => {
    const { deps, submitter: s } = submitter();
    const editing = { id: 55, body: 'old', content_type: 'client', object_id: 7 };
    const chips = [{ content_type: 'client', object_id: 4, label: 'Ann' }];
    expect(await s.submit(draft({ editing, body: 'x {client:4} {user:2}', chips, removed: [{ kind: 'image', id: 8 }], remaining: 1 }))).toBe('saved');
    expect(deps.post).not.toHaveBeenCalled();
    expect(deps.patch).toHaveBeenCalledWith(55, { body: 'x {client:4} {user:2}', links: [{ content_type: 'client', object_id: 4 }], content_type: 'orderrequest', object_id: 7, context: null });
    expect(deps.deleteAttachment).toHaveBeenCalledWith({ kind: 'image', id: 8 });
    expect(deps.refresh).toHaveBeenCalled();
  });
});

describe('comment search', () => {
  it.each([
    ['', [1, 2, 3]],
    ['HELLO', [1, 3]],
    ['  world ', [2]],
    ['nothing', []],
  ])('"%s" keeps %j', (search, ids) => {
    const comments = [{ id: 1, body: 'Hello' }, { id: 2, body: 'big World' }, { id: 3, body: 'hello again' }] as never[];
    expect(filterComments(comments, search).map((comment: { id: number }) => comment.id)).toEqual(ids);
  });
});

describe('recording time', () => {
  it.each([
    [0, '00:00'],
    [65.7, '01:05'],
    [600, '10:00'],
    [3725, '1:02:05'],
  ])('%f seconds show as %s', (seconds, shown) => {
    expect(elapsed(seconds)).toBe(shown);
  });
});
