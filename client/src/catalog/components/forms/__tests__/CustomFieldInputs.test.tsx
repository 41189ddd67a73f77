import { cleanup, render, screen } from '@testing-library/react';
import { Form } from 'antd';
import { afterEach, describe, expect, it } from 'vitest';
import { CustomFieldInputs } from '../CustomFieldInputs';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

describe('custom field inputs', () => {
  afterEach(cleanup);

  it('show a date field as DD.MM.YYYY, not in the engine locale of a native date input', () => {
    render(
      <Form initialValues={{ extra: { checked_on: '2024-03-05' } }}>
        <CustomFieldInputs fields={[{ name: 'checked_on', label: 'Checked on', type: 'date' } as never]} />
      </Form>,
    );
    const input = screen.getByLabelText('Checked on') as HTMLInputElement;
    expect(input.type).toBe('text');
    expect(input.value).toBe('05.03.2024');
  });
});
