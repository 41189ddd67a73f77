import { Drawer, Result } from 'antd';
import { useNavigate, useOutletContext, useSearchParams } from 'react-router-dom';
import { useTranslation } from 'react-i18next';
import { useState } from 'react';
import type { OrderEditor, OrderEditorState } from '../../orders/services/OrderEditor';
import { lifecycleServices } from '../services/lifecycleServices';
import { runAction } from '../services/runAction';
import { inspectionRouteAction } from '../utils/actionRequest';
import { inspectionLines } from '../utils/inspectionLines';
import { InspectionForm } from './InspectionForm';
import { toast } from '../../../shared/services/toast';
import { core } from '../../../services/core';

/** What the order screen lends its sub-routes. */
export interface OrderOutlet {
  editor: OrderEditor;
  state: OrderEditorState;
  save(): Promise<boolean>;
}

/**
 * The inspection as a page of its own (phones): `type`, `ids`, `action` and an optional
 * `datetime` in the query say what is inspected and which action follows. Without `type` the
 * address is the order's stock-taking pane, drawn elsewhere.
 */
export default function InspectionRoute() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const outlet = useOutletContext<OrderOutlet | undefined>();
  const [query] = useSearchParams();
  const [sending, setSending] = useState(false);
  const type = query.get('type');
  if (!type || !outlet?.state.order) return null;
  const { editor, state, save } = outlet;
  const order = state.order!;
  const action = inspectionRouteAction(type, query.get('action'));
  const ids = new Set((query.get('ids') ?? '').split(',').map((id) => Number(id.trim())).filter((id) => Number.isInteger(id) && id > 0));
  const named = Object.values(state.lines).filter((line) => line.id != null && ids.has(line.id));
  const lines = inspectionLines(named);
  const close = () => navigate(`/orders/${order.id}`, { replace: true });

  const done = async (moment: string | null) => {
    setSending(true);
    const outcome = await runAction(lifecycleServices().ports, order, action!, named.map((line) => line.id!), { moment });
    setSending(false);
    if (!outcome.ok) {
      const text = outcome.failure.kind === 'message' ? outcome.failure.text : t('orders.action.onrent.error');
      core().showMessageModal(text, { icon: 'warning', accent: 'warning' });
      return;
    }
    toast.success(t('common.saved'));
    await editor.load().catch(() => undefined);
    close();
  };

  return (
    <Drawer open placement="bottom" height="100%" title={t('common.title.inventorization')} onClose={close}>
      <div data-testid="inspection-page" aria-busy={sending}>
        {action && lines.length ? (
          <InspectionForm orderId={order.id} lines={lines} initialMoment={query.get('datetime')} before={save} onDone={(moment) => void done(moment)} />
        ) : (
          <div data-testid="inspection-invalid">
            <Result status="warning" title={t('orders.inspection.invalid_link')} />
          </div>
        )}
      </div>
    </Drawer>
  );
}
