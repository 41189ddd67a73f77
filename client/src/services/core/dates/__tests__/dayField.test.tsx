import { cleanup, render, screen } from '@testing-library/react';
import { DatePicker, Form } from 'antd';
import { afterEach, describe, expect, it } from 'vitest';
import { dayFieldProps } from '../dayField';

window.matchMedia ??= ((query: string) => ({
  matches: false, media: query, onchange: null, addListener() {}, removeListener() {},
  addEventListener() {}, removeEventListener() {}, dispatchEvent: () => false,
})) as never;

describe('a day field', () => {
  afterEach(cleanup);

  it('shows a stored day as DD.MM.YYYY and keeps "YYYY-MM-DD" in the form', () => {
    const values: Record<string, unknown>[] = [];
    render(
      <Form initialValues={{ buy_date: '2024-03-05' }} onValuesChange={(_changed, all) => values.push(all)}>
        <Form.Item name="buy_date" {...dayFieldProps}>
          <DatePicker format="DD.MM.YYYY" data-testid="day" />
        </Form.Item>
      </Form>,
    );
    expect((screen.getByTestId('day') as HTMLInputElement).value).toBe('05.03.2024');
    expect(dayFieldProps.normalize(dayFieldProps.getValueProps('2024-03-05').value)).toBe('2024-03-05');
    expect([dayFieldProps.getValueProps('').value, dayFieldProps.getValueProps(null).value, dayFieldProps.normalize(null)]).toEqual([null, null, null]);
  });
});
