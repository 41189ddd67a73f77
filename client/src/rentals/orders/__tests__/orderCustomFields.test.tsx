import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { initI18n } from '../../../services/core/i18n/i18n';
import { CustomFieldsSheet, OrderCustomFields } from '../components/OrderCustomFields';

beforeAll(async () => {
  await initI18n();
});
afterEach(cleanup);

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

const CONTRACT = { name: 'contract', label: 'Договор', type: 'string', required: true };
const COUNT = { name: 'count', label: 'Количество', type: 'integer' };

describe('custom order fields in the editor', () => {
  it('an edit writes the order form\'s extra and keeps values of other keys', () => {
    const onChange = vi.fn();
    render(<OrderCustomFields fields={[CONTRACT, COUNT]} extra={{ contract: 'K-1', legacy: 'kept' }} disabled={false} onChange={onChange} />);
    const input = screen.getByLabelText('Договор') as HTMLInputElement;
    expect(input.value).toBe('K-1');
    fireEvent.change(input, { target: { value: 'K-2' } });
    expect(onChange).toHaveBeenLastCalledWith({ contract: 'K-2', count: null, legacy: 'kept' });
  });

  it('the sheet of a refused save marks the failed fields and saves again from its button', async () => {
    const onSave = vi.fn();
    const onChange = vi.fn();
    render(<CustomFieldsSheet failed={[CONTRACT]} extra={{}} saving={false} onChange={onChange} onSave={onSave} onClose={() => undefined} />);
    const sheet = await screen.findByTestId('order-custom-fields-sheet');
    expect(sheet.textContent).toContain('Договор');
    expect(sheet.textContent).not.toContain('Количество');
    await waitFor(() => expect(sheet.querySelector('.ant-form-item-has-error')).not.toBeNull());
    fireEvent.change(screen.getByLabelText('Договор'), { target: { value: 'K-9' } });
    expect(onChange).toHaveBeenLastCalledWith({ contract: 'K-9' });
    fireEvent.click(screen.getByTestId('order-custom-fields-save'));
    expect(onSave).toHaveBeenCalledTimes(1);
  });
});
