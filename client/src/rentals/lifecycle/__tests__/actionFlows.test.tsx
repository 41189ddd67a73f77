import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { OrderEditor } from '../../orders/services/OrderEditor';
import { ItemKind, OrderStatus, type Order, type OrderItem } from '../../orders/types/Order';
import { useActionFlows } from '../hooks/useActionFlows';
import type { ActionRequest } from '../types/Lifecycle';

const mocks = vi.hoisted(() => ({ settings: {} as Record<string, unknown>, sent: [] as ActionRequest[], release: null as null | (() => void) }));
vi.mock('../../../app/context/AppContext', () => ({ useAppContext: () => ({ settings: mocks.settings, isTaxi: false, isMobile: false }) }));
vi.mock('react-router-dom', () => ({ useNavigate: () => () => undefined }));
vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string) => key }) }));
vi.mock('../../../shared/services/toast', () => ({ toast: { success() {}, error() {} } }));
vi.mock('../../../services/core', () => ({ core: () => ({ showMessageModal() {} }) }));
vi.mock('../services/lifecycleServices', () => ({
  lifecycleServices: () => ({
    ports: {
      sendAction: async (_id: number, body: ActionRequest) => {
        mocks.sent.push(body);
        if (mocks.release === null) await new Promise<void>((resolve) => { mocks.release = resolve; });
        return { id: 7, status: OrderStatus.INRENT, actions: [] };
      },
      attachments: { postComment: async () => ({ id: 1 }), uploadImages: async () => [] },
      track() {},
    },
  }),
}));

const line = (id: number, extra: Partial<OrderItem> = {}): OrderItem => ({
  id, inventory: { id: 100 + id }, inventory_group: 1, type: ItemKind.RENT, tarif: null, tarif_price: '0', tarif_duration: null, start_at: null, end_at: null, ...extra,
});

function editorWith(lines: OrderItem[]) {
  const order: Order = { id: 7, status: OrderStatus.RESERVED, client: null, rent_start: null, rent_end: null, actions: [] };
  return {
    orderId: 7,
    state: { order, lines: Object.fromEntries(lines.map((entry) => [`s${entry.id}`, entry])), fields: { rental_point: 1 } },
    load: vi.fn(async () => undefined),
  } as unknown as OrderEditor;
}

afterEach(() => {
  mocks.sent.length = 0;
  mocks.release = null;
});

describe('issuing', () => {
  it('sends nothing when the save before it fails', async () => {
    mocks.release = () => undefined;
    const { result } = renderHook(() => useActionFlows(editorWith([line(1)]), async () => false));
    await act(async () => result.current.issue());
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
    expect(mocks.sent).toEqual([]);
  });

  it('with single issue hands out every open line without a dialog, once however often it is clicked', async () => {
    mocks.settings = { single_issue: true };
    const editor = editorWith([line(1), line(2), line(3, { fact_start_at: '2026-12-01T00:00:00Z' })]);
    const { result } = renderHook(() => useActionFlows(editor, async () => true));
    await act(async () => {
      result.current.issue();
      result.current.issue();
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
    expect(result.current.selection).toBeNull();
    await act(async () => {
      result.current.issue();
      mocks.release?.();
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
    expect(mocks.sent).toEqual([{ status: OrderStatus.INRENT, action: 1, order_inventories: [1, 2] }]);
    expect(editor.load).toHaveBeenCalledTimes(1);
  });
});
