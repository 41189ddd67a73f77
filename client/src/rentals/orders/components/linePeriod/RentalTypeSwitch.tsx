import { Segmented } from 'antd';
import { useTranslation } from 'react-i18next';

/** "Regular" (every line on the order's dates) or "Flexible" (lines with periods of their own). */
export function RentalTypeSwitch({ flex, disabled, onChange }: { flex: boolean; disabled: boolean; onChange(flex: boolean): void }) {
  const { t } = useTranslation();
  return (
    <Segmented
      size="small"
      data-testid="order-rental-type"
      disabled={disabled}
      value={flex ? 'flex' : 'regular'}
      options={[
        { value: 'regular', label: <span data-testid="order-rental-type-regular">{t('orders.main.type.regular')}</span> },
        { value: 'flex', label: <span data-testid="order-rental-type-flex">{t('orders.main.type.flex')}</span> },
      ]}
      onChange={(value) => onChange(value === 'flex')}
    />
  );
}
