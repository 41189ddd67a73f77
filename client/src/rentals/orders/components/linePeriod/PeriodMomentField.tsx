import { Button, DatePicker, Form } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { fromPickerValue, toPickerValue } from '../../utils/localMoments';

const FORMAT = 'DD-MM-YYYY HH:mm';

/**
 * The order's start or end. Once the order has an actual moment for it the field can show the
 * plan (editable) or the actual moment (read only).
 */
export function PeriodMomentField({ label, plan, fact, locked, testId, onChange }: {
  label: string;
  plan: string | null;
  fact: string | null | undefined;
  locked: boolean;
  testId: string;
  onChange(moment: string | null): void;
}) {
  const { t } = useTranslation();
  const [showFact, setShowFact] = useState(false);
  const factShown = showFact && !!fact;
  return (
    <Form.Item
      label={label}
      required
      extra={fact ? (
        <Button type="link" size="small" disabled={false} style={{ padding: 0 }} data-testid={`${testId}-source`} onClick={() => setShowFact(!factShown)}>
          {t(factShown ? 'orders.main.rent_source.to_plan' : 'orders.main.rent_source.to_fact')}
        </Button>
      ) : null}
    >
      <DatePicker
        data-testid={testId}
        showTime={{ minuteStep: 5, format: 'HH:mm' }}
        format={FORMAT}
        disabled={locked || factShown}
        value={toPickerValue(factShown ? fact : plan)}
        onChange={(value) => onChange(fromPickerValue(value))}
      />
    </Form.Item>
  );
}
