import './groups.css';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { toast } from '../../../shared/services/toast';
import type { OrderEditor, OrderEditorState } from '../../orders/services/OrderEditor';
import { filterKeyFor } from '../../orders/services/OrderFilterStore';
import { useOrderGroups } from '../hooks/useOrderGroups';
import { orderGroupsResource } from '../services/OrderGroupsResource';
import { offeredTabs, type PickerTab } from '../utils/catalogPickerTabs';
import { groupEntries, groupTariffMap, type FilterField, type GroupEntry } from '../utils/groupEntries';
import { CataloguePicker } from './CataloguePicker';
import { GroupsBlock } from './GroupsBlock';
import { UnitBarcodeInput } from './UnitBarcodeInput';

/**
 * The order's products (the groups block) and the one catalogue picker both the groups and
 * the units blocks open.
 */
export function OrderGroupsSection({ editor, state, prices, disabled, pickerOpener, onOpenPicker, onRemoveLine, onReplaceUnit, onReplaceTariff }: {
  editor: OrderEditor;
  state: OrderEditorState;
  /** Line prices by line key (the editor's totals). */
  prices: Record<string, string>;
  disabled: boolean;
  /** The block that opened the picker (null: closed). */
  pickerOpener: PickerTab | null;
  onOpenPicker(opener: PickerTab | null): void;
  /** Deletes a line as the other blocks do (confirmed by the row). */
  onRemoveLine(key: string): void;
  onReplaceUnit(key: string): void;
  onReplaceTariff(key: string): void;
}) {
  const { t } = useTranslation();
  const { settings, isTaxi } = useAppContext();
  const { orderGroups, groups, chosenTariffs } = useOrderGroups(editor, state.order, settings?.order_inventory_occupation === true);
  const [adding, setAdding] = useState<number | null>(null);
  const { order, fields, lines } = state;
  const filterFields = useMemo(
    () => (settings?.custom_fields?.inventory ?? []).filter((field) => field.filter === true) as FilterField[],
    [settings?.custom_fields],
  );
  const { entries, looseKeys } = useMemo(
    () => (order ? groupEntries(lines, order.status, state.clashes, filterFields) : { entries: [], looseKeys: [] }),
    [lines, order, state.clashes, filterFields],
  );
  // A product first added by one of its units (not saved yet) is named from its own record.
  useEffect(() => {
    void orderGroups.fetchMissing(entries.map((entry) => entry.groupId));
  }, [orderGroups, entries, groups]);
  const tariffs = useMemo(() => ({ ...groupTariffMap(lines), ...chosenTariffs }), [lines, chosenTariffs]);
  if (!order || !fields) return null;

  const failed = (error: unknown) => toast.error(firstBodyText(errorBody(error)) || t('common.error.generic'));
  const removing = (remove: Promise<void>) => void remove.catch(failed);
  const plus = async (entry: GroupEntry) => {
    setAdding(entry.groupId);
    try {
      await orderGroups.addOneMore(entry);
    } catch (error) {
      failed(error);
    } finally {
      setAdding(null);
    }
  };
  const filterKey = filterKeyFor(editor.orderId, 'exclude');
  const unitsOnOrder = Object.values(lines).flatMap((line) => (line.inventory ? [line.inventory.id] : []));
  const shown = settings?.order_group !== false || entries.length > 0 || looseKeys.length > 0;
  const periodSet = !!fields.rent_start && !!fields.rent_end;

  return (
    <>
      {shown ? (
        <GroupsBlock
          entries={entries}
          looseKeys={looseKeys}
          lines={lines}
          groups={groups}
          tariffs={tariffs}
          detail={settings?.order_inventory_detail === true}
          adding={adding}
          status={order.status}
          clashes={state.clashes}
          prices={prices}
          orderStart={fields.rent_start}
          orderEnd={fields.rent_end}
          flexOrder={!!state.flexOrder}
          reservation={settings?.reservation !== false}
          disabled={disabled}
          groupName={(groupId) => (groupId == null ? undefined : groups[groupId]?.name)}
          scanner={<UnitBarcodeInput filterKey={filterKey} excluded={unitsOnOrder} disabled={disabled || !periodSet} prepare={() => editor.storeExcluded()} onUnit={(unit) => editor.addUnit(unit)} />}
          onAdd={() => (periodSet ? onOpenPicker('group') : toast.warning(t('orders.inventories.period_first')))}
          onMinus={(entry) => removing(orderGroups.removeLast(entry))}
          onPlus={(entry) => void plus(entry)}
          onRemoveAll={(entry) => removing(orderGroups.removeAll(entry))}
          onTariff={(entry, values) => orderGroups.applyTariff(entry, values)}
          onRemove={onRemoveLine}
          onLineChange={(key, changes) => editor.updateLine(key, changes)}
          onLinePeriod={(key, edge, moment) => editor.setLinePeriod(key, edge, moment)}
          onReplaceUnit={onReplaceUnit}
          onReplaceTariff={onReplaceTariff}
        />
      ) : null}
      <CataloguePicker
        opener={pickerOpener}
        tabs={offeredTabs(settings?.rent_product_types, isTaxi)}
        query={{ filterKey, rentalPoint: isTaxi ? null : fields.rental_point, startAt: fields.rent_start, endAt: fields.rent_end, excluded: unitsOnOrder }}
        resource={orderGroupsResource()}
        prepare={() => editor.storeExcluded()}
        onAddGroup={(group, count) => orderGroups.addQuantity(group, count)}
        onAddUnit={(unit) => editor.addUnit(unit)}
        onClose={() => onOpenPicker(null)}
      />
    </>
  );
}
