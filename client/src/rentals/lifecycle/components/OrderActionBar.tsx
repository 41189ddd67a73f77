import './lifecycle.css';
import { Button, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import type { OrderEditor, OrderEditorState } from '../../orders/services/OrderEditor';
import { ClashDialog } from '../../orders/components/ClashDialog';
import { useActionFlows, actionTitle } from '../hooks/useActionFlows';
import type { OrderPauses } from '../hooks/useOrderPauses';
import { actionButtons } from '../utils/actionRules';
import { CancelDialog } from './CancelDialog';
import { InspectionDialog } from './InspectionDialog';
import { SelectionDialog } from './SelectionDialog';

/** The order's lifecycle buttons with the dialogs they open. */
export function OrderActionBar({ editor, state, save, pauses }: {
  editor: OrderEditor;
  state: OrderEditorState;
  /** Saves the order and says whether it went through (the save shows its own messages). */
  save(): Promise<boolean>;
  pauses: OrderPauses;
}) {
  const { t } = useTranslation();
  const { settings, isTaxi } = useAppContext();
  const flows = useActionFlows(editor, save);
  const { order } = state;
  if (!order) return null;
  const serviceCount = Object.keys(state.services).length + Object.keys(state.newServices).length;
  const shown = actionButtons(order, Object.values(state.lines), settings, serviceCount);
  const units = new Map(Object.values(state.lines).flatMap((line) => (line.inventory ? [[line.inventory.id, line.inventory] as const] : [])));
  return (
    <>
      <Space wrap className="order-action-bar" data-testid="order-action-bar">
        {shown.reserve ? <Button type="primary" onClick={flows.reserve} data-testid="order-action-reserve">{t('orders.action.reserve')}</Button> : null}
        {shown.collect ? <Button onClick={flows.collect} data-testid="order-action-collect">{t('orders.action.collect')}</Button> : null}
        {shown.issue ? <Button type="primary" onClick={flows.issue} data-testid="order-action-issue">{t('orders.action.onrent.btn')}</Button> : null}
        {shown.receive ? <Button type="primary" onClick={flows.receive} data-testid="order-action-receive">{t(actionTitle('receive', isTaxi))}</Button> : null}
        {shown.pause ? (
          <Button loading={pauses.busy} onClick={() => void pauses.toggle()} data-testid="order-action-pause">
            {t(pauses.running ? 'orders.details.resume' : 'orders.details.to_pause')}
          </Button>
        ) : null}
        {shown.cancel ? <Button danger onClick={flows.openCancel} data-testid="order-action-cancel">{t('orders.action.cancel_rent')}</Button> : null}
        {shown.archive ? <Button type="text" danger onClick={flows.archive} data-testid="order-action-archive">{t('orders.action.delete_rent')}</Button> : null}
        {shown.restore ? <Button onClick={flows.restore} data-testid="order-action-restore">{t('common.restore')}</Button> : null}
      </Space>
      {flows.selection ? <SelectionDialog request={flows.selection} onDone={flows.selection.resolve} /> : null}
      {flows.inspection ? <InspectionDialog orderId={order.id} request={flows.inspection} onDone={flows.inspection.resolve} /> : null}
      <CancelDialog open={flows.cancelling !== 'closed'} busy={flows.cancelling === 'sending'} onConfirm={flows.cancel} onClose={flows.closeCancel} />
      <ClashDialog clash={flows.clash} units={units} onCancel={flows.closeClash} />
    </>
  );
}
