import { describe, expect, it } from 'vitest';
import type { ApiClient } from '../../../services/core/api/ApiClient';
import { ScheduleResource } from '../services/ScheduleResource';

const day = (date: string) => ({ id: Number(date.slice(8)), date, amount: '0', amount_transaction: '0', weekend: false, request_penalty: null });

describe('schedule rows', () => {
  it('are read whole and by date even when the service pages them', async () => {
    const pages: Record<number, unknown> = {
      1: { count: 3, next: '/v1/crm/requests/schedules/?page=2', results: [day('2026-12-02'), day('2026-12-01')] },
      2: { count: 3, next: null, results: [day('2026-12-03')] },
    };
    const asked: unknown[] = [];
    const api = { get: async (_path: string, options: { params: { page: number } }) => {
      asked.push(options.params);
      return { data: pages[options.params.page] };
    } } as unknown as ApiClient;
    const rows = await new ScheduleResource(api).listRows(7);
    expect(rows.map((row) => row.date)).toEqual(['2026-12-01', '2026-12-02', '2026-12-03']);
    expect(asked[0]).toMatchObject({ request: 7 });
  });

  it('take a plain list as it is', async () => {
    const api = { get: async () => ({ data: [day('2026-12-05'), day('2026-12-04')] }) } as unknown as ApiClient;
    expect((await new ScheduleResource(api).listRows(7)).map((row) => row.id)).toEqual([4, 5]);
  });
});
