import { Alert, Button, Card } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatMoney } from '../../../services/core/formats';
import { toast } from '../../../shared/services/toast';
import { orderDiscountRows, type DiscountRuleMap } from '../../discounts';
import type { EditorTotals } from '../hooks/useEditorTotals';
import { useUserNames } from '../hooks/useUserNames';
import type { OrderEditor, OrderEditorState } from '../services/OrderEditor';
import type { Order } from '../types/Order';
import { paymentBreakdown } from '../utils/paymentBreakdown';
import { DiscountRowsDialog } from './discountRows/DiscountRowsDialog';
import { PaymentBreakdownLines } from './discountRows/PaymentBreakdownLines';

/** What the panel needs to open the discount rows editor. */
export interface DiscountRowsAccess {
  editor: OrderEditor;
  state: OrderEditorState;
  rules: DiscountRuleMap;
  disabled: boolean;
}

/**
 * The payment panel: the amount due as the editor computes it, line by line, what has been
 * paid, and the discount rows editor.
 */
export function OrderTotalsPanel({ totals, order, discounts }: { totals: EditorTotals; order: Order; discounts?: DiscountRowsAccess }) {
  const { t } = useTranslation();
  return (
    <Card size="small" data-testid="order-totals">
      {totals.output ? (
        <PaymentBreakdownLines breakdown={paymentBreakdown(totals.output, order)} />
      ) : (
        <span data-testid="order-total">—</span>
      )}
      {totals.failure ? <Alert type="error" showIcon message={t('orders.errors.amount_out_of_range')} data-testid="order-totals-error" /> : null}
      <div>{t('orders.printer.paid')}: {formatMoney(order.paid_amount ?? 0)}</div>
      {discounts ? <DiscountRowsButton {...discounts} /> : null}
    </Card>
  );
}

function DiscountRowsButton({ editor, state, rules, disabled }: DiscountRowsAccess) {
  const { t } = useTranslation();
  const { access, isTaxi } = useAppContext();
  const authorName = useUserNames();
  const [open, setOpen] = useState(false);
  const [opening, setOpening] = useState(false);
  const rights = { rules: access.hasPerm('discount_default'), manual: access.hasPerm('discount_manual') };

  // Rows may point at lines, and the totals count the form: unsaved changes are saved first.
  const openEditor = async () => {
    if (state.dirty) {
      setOpening(true);
      const result = await editor.save().finally(() => setOpening(false));
      if (!result.ok) {
        // Failed calls show in the save bar; a save stopped before sending says why here.
        if (result.step === 'validation') toast.error(t(result.reason === 'rental_point' ? 'orders.rental_point_required.label' : 'errors.all_inputs'));
        return;
      }
    }
    setOpen(true);
  };

  return (
    <>
      <Button block style={{ marginTop: 8 }} loading={opening} disabled={disabled} data-testid="discount-rows-open" onClick={() => void openEditor()}>
        {t('common.discount.type_discount')}
      </Button>
      <DiscountRowsDialog
        open={open}
        state={state}
        rules={rules}
        rights={rights}
        everyDayOffered={isTaxi}
        authorName={(id) => authorName(id)}
        target={{
          orderId: editor.orderId,
          resource: orderDiscountRows(),
          saveOrder: () => editor.save(),
          setRows: (rows) => editor.setDiscounts(rows),
        }}
        onClose={() => setOpen(false)}
      />
    </>
  );
}
