import type { OrderEditor, OrderEditorState } from '../../orders/services/OrderEditor';
import { RentType } from '../../orders/types/Order';
import { PaymentCalendarPanel } from './PaymentCalendarPanel';

/** The payment calendar of an open daily order (nothing for other orders). */
export function DailyOrderSection({ editor, state, disabled }: { editor: OrderEditor; state: OrderEditorState; disabled: boolean }) {
  const { order, fields } = state;
  if (!order || !fields || order.type !== RentType.DAY) return null;
  return (
    <PaymentCalendarPanel
      orderId={order.id}
      rentStart={fields.rent_start}
      openEnded={fields.autorenewal}
      weekday={state.weekday}
      schedule={state.schedule}
      disabled={disabled}
      actions={{
        saveWeekday: (weekday) => editor.saveWeekday(weekday),
        setDayOff: (rowId, weekend) => editor.setDayOff(rowId, weekend),
        schedule: () => editor.state.schedule,
      }}
    />
  );
}
