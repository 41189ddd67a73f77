import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { confirmAction } from '../../../catalog/components/lists/ArchiveReasonDialog';
import { core } from '../../../services/core';
import { toast } from '../../../shared/services/toast';
import type { ClashBody } from '../../orders/services/runOrderSave';
import type { OrderEditor } from '../../orders/services/OrderEditor';
import type { OrderItem } from '../../orders/types/Order';
import { playErrorSound } from '../../orders/utils/errorSound';
import type { InspectionRequest } from '../components/InspectionDialog';
import type { SelectionRequest, SelectionResult } from '../components/SelectionDialog';
import { ActionGate } from '../services/ActionGate';
import { lifecycleServices } from '../services/lifecycleServices';
import { cancelOrder, runAction, type ActionFailure, type ActionOutcome } from '../services/runAction';
import type { ActionExtras, LineAction } from '../types/Lifecycle';
import { inspectionPath } from '../utils/actionRequest';
import { candidates, collectedIds, isSelectable, needsInspection, needsSelection } from '../utils/actionRules';

type Pending<T, R> = T & { resolve(result: R): void };

/** The titles of the selection dialog per action. */
export const actionTitle = (action: LineAction, isTaxi: boolean): string =>
  action === 'collect' ? 'orders.action.collect' : action === 'issue' ? 'orders.action.onrent.btn' : isTaxi ? 'orders.inventory.action.receive' : 'orders.action.receive';

/**
 * The order's lifecycle flows: save first where the action needs it, choose lines, inspect,
 * confirm, send, and tell the user. Issue and return run one at a time.
 */
export function useActionFlows(editor: OrderEditor, save: () => Promise<boolean>) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { settings, isTaxi, isMobile } = useAppContext();
  const gate = useMemo(() => new ActionGate(), [editor]);
  const [selection, setSelection] = useState<Pending<SelectionRequest, SelectionResult | null> | null>(null);
  const [inspection, setInspection] = useState<Pending<InspectionRequest, string | null | undefined> | null>(null);
  const [clash, setClash] = useState<ClashBody | null>(null);
  const [cancelling, setCancelling] = useState<'closed' | 'open' | 'sending'>('closed');

  const choose = (request: SelectionRequest) => new Promise<SelectionResult | null>((resolve) =>
    setSelection({ ...request, resolve: (result) => { setSelection(null); resolve(result); } }));
  const inspect = (request: InspectionRequest) => new Promise<string | null | undefined>((resolve) =>
    setInspection({ ...request, resolve: (moment) => { setInspection(null); resolve(moment); } }));

  const showFailure = (failure: ActionFailure) => {
    if (failure.kind === 'clash') setClash(failure.clash);
    else core().showMessageModal(failure.kind === 'message' ? failure.text : t('orders.action.onrent.error'), { icon: 'warning', accent: 'warning' });
  };

  /** Shows how an action went and re-reads the order after a success. */
  const finish = async (outcome: ActionOutcome): Promise<boolean> => {
    if (!outcome.ok) {
      showFailure(outcome.failure);
      return false;
    }
    if (outcome.notes.includes('comment_failed')) toast.error(t('orders.comment.create_failed'));
    if (outcome.notes.includes('upload_failed')) toast.error(t('attachments.upload_error'));
    await editor.load().catch(() => undefined);
    return true;
  };

  const send = (kind: 'collect' | 'issue' | 'receive' | 'reserve', ids: number[], extras?: ActionExtras) => {
    const order = editor.state.order!;
    return runAction(lifecycleServices().ports, order, kind, ids, extras).then(finish);
  };

  const lines = () => Object.values(editor.state.lines);

  /** Issue or return: save, choose (unless everything goes), inspect or confirm, send. */
  const handOver = (action: 'issue' | 'receive') => gate.run(async () => {
    if (!(await save())) return;
    const order = editor.state.order!;
    const all = lines();
    const offered = candidates(action, all).filter((line) => line.id != null);
    let chosen: OrderItem[] = offered;
    let extras: ActionExtras = {};
    if (needsSelection(action, all, settings)) {
      const collected = collectedIds(order);
      const result = await choose({
        action,
        title: t(actionTitle(action, isTaxi)),
        lines: all.filter((line) => line.exchange == null),
        selectable: (line) => isSelectable(action, line, collected, settings),
      });
      if (!result) return;
      chosen = all.filter((line) => line.id != null && result.ids.includes(line.id));
      extras = result.extras;
      if (!needsInspection(action, order.status, chosen, settings) && action === 'issue' && !(await confirmIssue(chosen))) return;
    }
    if (needsInspection(action, order.status, chosen, settings) && isMobile) {
      // Phones inspect on a page of their own, which then sends the action.
      navigate(inspectionPath(order.id, action, chosen.map((line) => line.id!), extras.moment));
      return;
    }
    if (needsInspection(action, order.status, chosen, settings)) {
      const moment = await inspect({ lines: chosen, moment: extras.moment });
      if (moment === undefined) return;
      extras = { ...extras, moment };
    }
    await send(action, chosen.map((line) => line.id!), extras);
  });

  const confirmIssue = (chosen: OrderItem[]) => {
    const what = chosen.length === 1 ? chosen[0].inventory?.name ?? `#${chosen[0].id}` : t('orders.side_menu.items', { count: chosen.length });
    return confirmAction(`${t('orders.actions.issue_confirm')} ${what}?`, t('orders.action.onrent.confirm_text'), t('common.cancel'));
  };

  const reserve = async () => {
    if (!editor.state.fields?.rental_point) {
      playErrorSound();
      toast.error(t('orders.rental_point_required.label'));
      return;
    }
    if (!(await confirmAction(`${t('orders.action.reserve')}?`, t('orders.action.reserve'), t('common.cancel')))) return;
    if (await save()) await send('reserve', []);
  };

  const collect = async () => {
    const order = editor.state.order!;
    const collected = collectedIds(order);
    const result = await choose({
      action: 'collect',
      title: t(actionTitle('collect', isTaxi)),
      lines: lines().filter((line) => line.exchange == null),
      selectable: (line) => isSelectable('collect', line, collected, settings),
    });
    if (result) await send('collect', result.ids, result.extras);
  };

  const cancel = async (reason: string) => {
    setCancelling('sending');
    const done = await finish(await cancelOrder(lifecycleServices().ports, editor.state.order!, reason));
    setCancelling(done ? 'closed' : 'open');
  };

  const archive = async () => {
    if (!(await confirmAction(t('orders.modal.delete'), t('orders.action.delete_rent'), t('common.cancel'), true))) return;
    await lifecycleServices().resource.archive(editor.orderId);
    navigate('/orders/all');
  };

  const restore = async () => {
    if (!(await confirmAction(t('common.archive.to_return.group'), t('common.archive.return'), t('common.cancel')))) return;
    await lifecycleServices().resource.restore(editor.orderId);
    await editor.load().catch(() => undefined);
  };

  // A refusal of archive or restore is shown by the application's error message.
  const quiet = (flow: () => Promise<unknown>) => () => void flow().catch(() => undefined);
  return {
    gate,
    reserve: quiet(reserve),
    collect: quiet(collect),
    issue: quiet(() => handOver('issue')),
    receive: quiet(() => handOver('receive')),
    archive: quiet(archive),
    restore: quiet(restore),
    openCancel: () => setCancelling('open'),
    closeCancel: () => setCancelling('closed'),
    cancel: (reason: string) => void cancel(reason),
    cancelling,
    selection,
    inspection,
    clash,
    closeClash: () => setClash(null),
  };
}
