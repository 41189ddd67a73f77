import { describe, expect, it } from 'vitest';
import { fittedSize } from '../services/idCardScan';
import { answerDetail } from '../utils/answerDetail';

const failed = (data: unknown) => Object.assign(new Error('failed'), { isAxiosError: true, response: { status: 409, data } });

describe('wallet pass failures', () => {
  it.each([
    ['a JSON answer', failed({ code: 'integration_disconnected', detail: 'Не настроено' }), 'Не настроено'],
    ['a file answer that holds JSON', failed(new Blob([JSON.stringify({ detail: 'Карта не найдена' })], { type: 'application/json' })), 'Карта не найдена'],
    ['a file answer that is not JSON', failed(new Blob(['<html>'])), undefined],
    ['an answer without a text detail', failed({ detail: ['x'] }), undefined],
    ['no answer at all', new Error('offline'), undefined],
  ])('%s', async (_name, error, expected) => expect(await answerDetail(error)).toBe(expected));
});

describe('identity card picture size', () => {
  it.each([
    [[2400, 1600], { width: 1200, height: 800 }],
    [[1201, 901], { width: 1200, height: 900 }],
    [[1200, 3000], { width: 1200, height: 3000 }],
    [[640, 480], { width: 640, height: 480 }],
  ])('%j -> %j (never enlarged)', ([width, height], expected) => expect(fittedSize(width, height)).toEqual(expected));
});
