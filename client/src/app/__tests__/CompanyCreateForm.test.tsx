import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../services/core/i18n/i18n';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const createTenant = vi.fn(async (fields: { name: string }) => ({ id: 9, name: fields.name }));
vi.mock('../../services/core', () => ({ core: () => ({ tenants: { createTenant } }) }));

const { CompanyCreateForm } = await import('../components/CompanyCreateForm');

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

describe('company creation', () => {
  it('refuses an empty or blank name with a message and creates nothing; a named one is created', async () => {
    const onCreated = vi.fn();
    render(<CompanyCreateForm onCreated={onCreated} />);
    const name = screen.getByLabelText('Название компании') as HTMLInputElement;
    const submit = () => act(async () => fireEvent.click(screen.getByRole('button', { name: /Создать/ })));
    for (const typed of ['', '   ']) {
      fireEvent.change(name, { target: { value: typed } });
      await submit();
      expect(await screen.findByText('Введите название компании')).toBeTruthy();
    }
    expect([createTenant.mock.calls.length, onCreated.mock.calls.length]).toEqual([0, 0]);

    fireEvent.change(name, { target: { value: ' Rent Alpha ' } });
    await submit();
    await vi.waitFor(() => expect(onCreated).toHaveBeenCalledTimes(1));
    expect(createTenant.mock.calls[0][0]).toMatchObject({ name: 'Rent Alpha' });
  });
});
