import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';

const state = {
  settings: { custom_fields: { client: [{ name: 'car', label: 'Car', type: 'string', required: false }] } } as Record<string, unknown>,
  saveCustomFields: vi.fn(),
};
vi.mock('../context/AppContext', () => ({
  useAppContext: () => ({
    settings: state.settings,
    services: { settings: { saveCustomFields: state.saveCustomFields } },
    integrationMap: {},
    integrationConnectionMap: {},
  }),
}));

const { default: CustomFieldsPage } = await import('../components/CustomFieldsPage');

afterEach(cleanup);

const page = () => (
  <MemoryRouter initialEntries={['/settings/custom-fields/client']}>
    <CustomFieldsPage />
  </MemoryRouter>
);
const labels = () => screen.getAllByPlaceholderText(/.+/).map((input) => (input as HTMLInputElement).value);

describe('custom fields page', () => {
  it('keeps unsaved edits through a settings refresh, and a failed save keeps them without an unhandled rejection', async () => {
    const unhandled = vi.fn();
    process.on('unhandledRejection', unhandled);
    const view = render(page());
    fireEvent.change(screen.getByDisplayValue('Car'), { target: { value: 'Vehicle' } });
    // Settings arrive again (another screen saved something, a module was connected, ...).
    state.settings = { ...state.settings };
    view.rerender(page());
    expect(labels()).toContain('Vehicle');

    state.saveCustomFields.mockRejectedValueOnce(new Error('400'));
    await act(async () => fireEvent.click(screen.getByTestId('custom-fields-save')));
    await act(async () => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(labels()).toContain('Vehicle');
    expect(unhandled).not.toHaveBeenCalled();
    process.off('unhandledRejection', unhandled);
  });
});
