import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';

// The service cuts each page to `cap` rows, as the real one does at its page-size cap.
const service = vi.hoisted(() => ({ total: 0, cap: 2, pages: [] as number[], hold: null as Promise<void> | null }));
const saved = vi.hoisted(() => ({ files: [] as { blob: Blob; name: string }[] }));

vi.mock('../../../app/context/AppContext', () => ({
  useAppContext: () => ({ settings: {}, access: { hasTypePerm: () => true } }),
}));
vi.mock('../../../shared/utils/saveFile', () => ({
  saveFile: (blob: Blob, name: string) => saved.files.push({ blob, name }),
}));
vi.mock('../services/orderServices', () => ({
  orderServices: () => ({
    orders: {
      list: async ({ page }: { page: number }) => {
        service.pages.push(page);
        if (page > 1 && service.hold) await service.hold;
        const start = (page - 1) * service.cap;
        const ids = Array.from({ length: Math.max(0, Math.min(service.cap, service.total - start)) }, (_, i) => start + i + 1);
        return {
          count: service.total,
          next: start + service.cap < service.total ? `/v1/crm/requests/?page=${page + 1}` : null,
          results: ids.map((id) => ({ id, status: 1, price_discount: '100.10', paid_amount: '0.20' })),
        };
      },
    },
  }),
}));

const { OrderListExport } = await import('../components/OrderListExport');

beforeAll(async () => {
  await initI18n();
});
afterEach(() => {
  cleanup();
  saved.files = [];
  service.pages = [];
  service.hold = null;
});

async function chooseCsv() {
  fireEvent.click(screen.getByTestId('clients-export'));
  fireEvent.click(await screen.findByText(/csv$/));
}

describe('order list export', () => {
  it('reads every page past the service cap and writes all rows', async () => {
    service.total = 5;
    render(<OrderListExport query={{ status: 1 }} count={5} customFields={[]} />);
    await chooseCsv();
    await waitFor(() => expect(saved.files).toHaveLength(1));
    expect(service.pages).toEqual([1, 2, 3]);
    const text = await new Promise<string>((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result));
      reader.readAsText(saved.files[0].blob);
    });
    const lines = text.trim().split('\n');
    expect(lines).toHaveLength(1 + 5);
  });

  it('shows its progress and can be cancelled, saving nothing', async () => {
    service.total = 6;
    let release = () => {};
    service.hold = new Promise<void>((resolve) => (release = resolve));
    render(<OrderListExport query={{}} count={6} customFields={[]} />);
    await chooseCsv();
    expect((await screen.findByTestId('export-progress')).textContent).toMatch(/2\D+6/);
    fireEvent.click(screen.getByTestId('export-cancel'));
    release();
    await waitFor(() => expect(screen.queryByTestId('export-cancel')).toBeNull());
    expect(service.pages).toEqual([1, 2]);
    expect(saved.files).toHaveLength(0);
  });
});
