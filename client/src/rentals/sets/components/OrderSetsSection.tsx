import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { toast } from '../../../shared/services/toast';
import type { InventorySet } from '../../../catalog/sets';
import type { OrderEditor, OrderEditorState } from '../../orders/services/OrderEditor';
import { filterKeyFor } from '../../orders/services/OrderFilterStore';
import { useOrderSets } from '../hooks/useOrderSets';
import type { OrderSets } from '../services/OrderSets';
import { newSetGroupKey, setInstances, type SetInstance } from '../utils/setInstances';
import { SetChoiceDialog } from './SetChoiceDialog';
import { SetFilterDialog } from './SetFilterDialog';
import { SetPickerModal } from './SetPickerModal';
import { SetsBlock } from './SetsBlock';

type Choice = { set: InventorySet; setGroup: string; instance: SetInstance | null };

/**
 * The order's sets: the block, the set picker, the filter dialog and the set-choice dialog
 * (with `feature_set_alternative`). A new default period re-prices the sets.
 */
export function OrderSetsSection({ editor, state, prices, disabled }: {
  editor: OrderEditor;
  state: OrderEditorState;
  /** Line prices by line key (the editor's totals). */
  prices: Record<string, string>;
  disabled: boolean;
}) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  const enabled = settings?.feature_set === true;
  const alternative = settings?.feature_set_alternative === true;
  const filterFields = (settings?.custom_fields?.inventory ?? []).filter((field) => field.filter === true);
  const { orderSets, sets } = useOrderSets(editor, state.order, enabled);
  const [picking, setPicking] = useState(false);
  const [filtering, setFiltering] = useState<{ set: InventorySet; count: number } | null>(null);
  const [choice, setChoice] = useState<Choice | null>(null);
  const { fields, lines, order } = state;

  // The default period changed on this order (not by opening it): the sets follow it.
  const period = fields ? fields.default_tarif_period ?? null : undefined;
  const lastPeriod = useRef<{ owner: OrderSets; period: number | null | undefined } | null>(null);
  useEffect(() => {
    const last = lastPeriod.current;
    if (last?.owner === orderSets && last.period !== undefined && period !== undefined && last.period !== period) orderSets.repriceForPeriod(period);
    lastPeriod.current = { owner: orderSets, period };
  }, [orderSets, period]);

  const hasSets = setInstances(lines).length > 0;
  if (!order || !fields || (!enabled && !hasSets)) return null;

  const failed = (error: unknown) => toast.error(firstBodyText(errorBody(error)) || t('common.error.generic'));
  const addSets = async (set: InventorySet, filters: { count: number; filter: Record<string, unknown> }[]) => {
    try {
      if (await orderSets.add(set, filters)) toast.success(t('orders.inventories.set_added'));
    } catch (error) {
      failed(error);
      throw error;
    }
  };
  const pick = async (set: InventorySet, count: number) => {
    if (alternative) {
      orderSets.remember(set);
      setPicking(false);
      setChoice({ set, setGroup: newSetGroupKey(), instance: null });
    } else if (filterFields.length) {
      setFiltering({ set, count });
    } else {
      await addSets(set, [{ count, filter: {} }]);
    }
  };
  const instanceLines = (instance: SetInstance | null) => Object.fromEntries((instance?.lineKeys ?? []).map((key) => [key, lines[key]]));
  const unitsOutside = (instance: SetInstance | null) => {
    const own = new Set(instance?.lineKeys ?? []);
    return Object.entries(lines).flatMap(([key, line]) => (line.inventory && !own.has(key) ? [line.inventory.id] : []));
  };

  return (
    <>
      <SetsBlock
        lines={lines}
        sets={sets}
        status={order.status}
        clashes={state.clashes}
        prices={prices}
        defaultPeriod={fields.default_tarif_period}
        disabled={disabled || !enabled}
        editable={alternative}
        onAdd={() => (fields.rent_start && fields.rent_end ? setPicking(true) : toast.warning(t('orders.inventories.period_first')))}
        onEdit={(instance) => sets[instance.setId] && setChoice({ set: sets[instance.setId], setGroup: instance.setGroup, instance })}
        onRemove={(instance) => orderSets.remove(instance)}
        onPrice={(instance, price) => orderSets.applyPrice(instance, price)}
      />
      <SetPickerModal
        open={picking}
        rentalPoint={fields.rental_point}
        startAt={fields.rent_start}
        endAt={fields.rent_end}
        filterKey={filterKeyFor(editor.orderId, 'exclude')}
        prepare={() => editor.storeExcluded()}
        onAdd={pick}
        onClose={() => setPicking(false)}
      />
      {filtering ? (
        <SetFilterDialog
          count={filtering.count}
          fields={filterFields}
          title={filtering.set.name}
          onSubmit={async (filters) => {
            await addSets(filtering.set, filters);
            setFiltering(null);
          }}
          onClose={() => setFiltering(null)}
        />
      ) : null}
      {choice ? (
        <SetChoiceDialog
          set={choice.set}
          setGroup={choice.setGroup}
          current={instanceLines(choice.instance)}
          defaultPeriod={fields.default_tarif_period}
          order={fields}
          query={{ filterKey: filterKeyFor(editor.orderId, 'exclude'), rentalPoint: fields.rental_point, startAt: fields.rent_start, endAt: fields.rent_end }}
          excluded={unitsOutside(choice.instance)}
          taken={(key) => key in lines}
          onApply={(chosen) => {
            orderSets.replaceInstance(choice.instance, chosen);
            setChoice(null);
          }}
          onClose={() => setChoice(null)}
        />
      ) : null}
    </>
  );
}

