import { Typography } from 'antd';
import { createContext, useContext } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import type { PriceFailure } from '../../pricing';

/** The lines the editor could not price (their amounts are beyond what can be counted). */
export const PriceFailureContext = createContext<PriceFailure | null>(null);

/**
 * A line's price from the editor's totals: "—" while unknown, and on a line whose amounts cannot
 * be priced a message in its place.
 */
export function LinePrice({ prices, lineKey, service = false }: { prices: Record<string, string>; lineKey: string; service?: boolean }) {
  const { t } = useTranslation();
  const failure = useContext(PriceFailureContext);
  if ((service ? failure?.serviceKeys : failure?.lineKeys)?.includes(lineKey)) {
    return (
      <Typography.Text type="danger" data-testid="order-line-price-error">
        {t('orders.errors.amount_out_of_range')}
      </Typography.Text>
    );
  }
  return <>{lineKey in prices ? formatMoney(prices[lineKey]) : '—'}</>;
}
