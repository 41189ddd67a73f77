import { CalculatorOutlined } from '@ant-design/icons';
import { Tag } from 'antd';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { DiscountRuleMap } from '../../discounts';
import type { OrderEditor, OrderEditorState } from '../../orders/services/OrderEditor';
import { editorPriceInput } from '../../orders/utils/editorPriceInput';
import { formServices } from '../../orders/utils/serviceKeys';
import { periodAtEnd } from '../../pricing';
import { calculatorContext } from '../utils/calculatorContext';
import { PeriodCalculatorDialog } from './PeriodCalculatorDialog';

/** The order's duration; it opens the period calculator (not while the order renews itself). */
export function PeriodCalculatorBadge({ editor, state, rules, disabled }: { editor: OrderEditor; state: OrderEditorState; rules: DiscountRuleMap; disabled: boolean }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const { order, fields, lines, discounts, services, newServices, weekday, schedule } = state;
  const input = useMemo(
    () => (order && fields ? editorPriceInput(order, fields, lines, discounts, rules, formServices(services, newServices), { weekday, schedule }) : null),
    [order, fields, lines, discounts, rules, services, newServices, weekday, schedule],
  );
  if (!order || !fields || !input || fields.autorenewal || !fields.rent_start || !fields.rent_end) return null;
  const days = periodAtEnd(input, calculatorContext(input, schedule, weekday, null)).total_days;
  return (
    <>
      <Tag
        color="processing"
        icon={<CalculatorOutlined />}
        style={{ cursor: disabled ? 'default' : 'pointer' }}
        data-testid="order-duration"
        onClick={() => !disabled && setOpen(true)}
      >
        {t('common.duration')}: {t('orders.period_calculator.days', { count: days })}
      </Tag>
      <PeriodCalculatorDialog
        open={open}
        orderId={order.id}
        input={input}
        lines={lines}
        weekday={weekday}
        schedule={schedule}
        actions={{
          saveWeekday: (body) => editor.saveWeekday(body),
          updateLine: (key, changes) => editor.updateLine(key, changes),
          setEnd: (end) => editor.setFields({ rent_end: end }),
        }}
        onClose={() => setOpen(false)}
      />
    </>
  );
}
