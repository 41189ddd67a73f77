import './orders.css';
import { SettingOutlined } from '@ant-design/icons';
import { Button, Empty, Modal, Result, Spin, Typography } from 'antd';
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { toast } from '../../../shared/services/toast';
import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { useDiscountRules } from '../../discounts';
import { useAgentShare } from '../hooks/useAgentShare';
import { useCustomFieldsGate } from '../hooks/useCustomFieldsGate';
import { useEditorTotals } from '../hooks/useEditorTotals';
import { useOrderEditor } from '../hooks/useOrderEditor';
import { filterKeyFor } from '../services/OrderFilterStore';
import { OrderStatus, RentType } from '../types/Order';
import { AgentShareBlock } from './AgentShareBlock';
import { AgentSharePanel } from './AgentSharePanel';
import { ClashDialog } from './ClashDialog';
import { ClientBlock } from './ClientBlock';
import { CustomFieldsSheet, OrderCustomFields } from './OrderCustomFields';
import { OrderHistory } from './OrderHistory';
import { OrderLinesCard } from './OrderLinesCard';
import { OrderStatusBadge } from './OrderStatusBadge';
import { OrderTotalsPanel } from './OrderTotalsPanel';
import { PeriodPanel } from './PeriodPanel';
import { DailyOrderSection } from '../../schedule/components/DailyOrderSection';
import { PeriodCalculatorBadge } from '../../periodCalculator/components/PeriodCalculatorBadge';
import { ReceiptRow } from './ReceiptRow';
import { SaveBar } from './SaveBar';
import { ServiceLinesCard } from './ServiceLinesCard';
import { ServicePicker } from '../../../catalog/serviceCatalog';
import { GoodsCard, SalesPicker, goodsLines, saleLines, saleOffered } from '../../goods';
import { UnitPicker } from './UnitPicker';
import { OrderGroupsSection, type PickerTab } from '../../groups';
import { OrderSetsSection } from '../../sets/components/OrderSetsSection';
import type { EditorSaveResult } from '../services/OrderEditor';
import type { ClashBody } from '../services/runOrderSave';
import { enabledBlocks, itemCounts, sidePanelOrder } from '../utils/orderLayout';
import { OrderItemsCard } from './layout/OrderItemsCard';
import { OrderPhoneTabs, isPhoneTab } from './layout/OrderPhoneTabs';
import { OrderSideColumn } from './layout/OrderSideColumn';
import { RecordNotesPanel } from '../../../shared/comments/components/RecordNotesPanel';
import { useOrderSubRoute } from './layout/useOrderSubRoute';
import { PriceFailureContext } from './LinePrice';
import { PenaltiesPanel } from '../../penalties/components/PenaltiesPanel';
import { DepositsPanel } from '../../deposits/components/DepositsPanel';
import { RentalSettingsDialog } from '../../rentalSettings/components/RentalSettingsDialog';
import { maxOf, ZERO, formatDecimal } from '../../pricing/utils/decimal';
import { money } from '../../pricing/utils/money';
import type { OrderFields } from '../types/OrderForm';
import { OrderInventorizationPanel } from '../../../catalog/stocktaking';
import { OrderActionBar } from '../../lifecycle/components/OrderActionBar';
import { OrderPauses } from '../../lifecycle/components/OrderPauses';
import { useOrderPauses } from '../../lifecycle/hooks/useOrderPauses';

const CLOSED = [OrderStatus.COMPLETED, OrderStatus.CANCELED];
const NO_FIELDS: never[] = [];

/** The order screen: client, period, lines and totals, with its side column. */
export default function OrderScreen() {
  const { t } = useTranslation();
  const { id } = useParams();
  const orderId = Number(id);
  const { settings, profile, access, isMobile, isTaxi } = useAppContext();
  const { segment, open } = useOrderSubRoute();
  const { editor, state } = useOrderEditor(orderId);
  const rules = useDiscountRules();
  const totals = useEditorTotals(state, rules);
  const agentState = useAgentShare(editor.agentShare, totals.total, !!settings?.order_agent);
  const [pickerOpener, setPickerOpener] = useState<PickerTab | null>(null);
  const [rentModal, setRentModal] = useState<'service' | 'sales' | null>(null);
  const [clash, setClash] = useState<ClashBody | null>(null);
  const { order, fields } = state;
  const customFields = settings?.custom_fields?.order ?? NO_FIELDS;
  const customGate = useCustomFieldsGate(customFields);
  const pauses = useOrderPauses(orderId, !!settings?.order_pause);

  const canChangeClosed = !!profile?.is_superuser || access.hasPerm('change_completed');
  const disabled = !order || (CLOSED.includes(order.status) && !canChangeClosed);

  /** Says how a save went: a toast, the rental point dialog, or the clash dialog. */
  const reportSave = useCallback((result: EditorSaveResult | null, force = false): boolean => {
    if (!result) return false;
    if (result.ok) {
      toast.success(t(force ? 'orders.inventory.conflict.forced' : 'common.saved'));
      return true;
    }
    if (result.step === 'validation' && result.reason === 'fields') {
      toast.error(t('errors.all_inputs'));
    } else if (result.step === 'validation') {
      Modal.warning({ title: t('orders.rental_point_required.label'), content: t('orders.rental_point_required.message') });
    } else if ('clash' in result && result.clash) {
      setClash(result.clash);
    }
    return false;
  }, [t]);

  const save = useCallback(async (force = false) => customGate.check(editor.state.fields?.extra) && reportSave(await editor.save(force), force), [editor, reportSave, customGate]);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const refreshOrder = useCallback(() => void editor.refreshOrder().catch(() => undefined), [editor]);
  const setAutoPenalty = useCallback((changes: Pick<OrderFields, 'penalty_disabled' | 'penalty_step_duriation'>) => {
    editor.setFields(changes);
    return save();
  }, [editor, save]);
  const [replacing, setReplacing] = useState<string | null>(null);
  // Deletes are sent at once; a refusal leaves the line on the form.
  const deleteLine = (key: string) => editor.deleteLines([key]).catch((error: unknown) => {
    toast.error(firstBodyText(errorBody(error)) || t('common.error.generic'));
  });
  // A refused split is shown by the application's error message; the form stays as it was.
  const replaceTariff = (key: string) => void editor.replaceTariff(key).then((result) => reportSave(result), () => undefined);

  // Leaving the page with unsaved changes asks first.
  useEffect(() => {
    if (!state.dirty) return;
    const warn = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = '';
    };
    window.addEventListener('beforeunload', warn);
    return () => window.removeEventListener('beforeunload', warn);
  }, [state.dirty]);

  // A phone opens the order on its info tab; a wide window has no such tabs and shows the order itself.
  const loaded = !!order;
  useEffect(() => {
    if (!loaded) return;
    if (isMobile && !segment) open('info', true);
    else if (!isMobile && isPhoneTab(segment)) open('', true);
  }, [loaded, isMobile, segment, open]);

  // Sub-paths of the order (guards and redirects) render through the outlet in every state.
  if (state.loading && !order) return <><Spin style={{ margin: 48 }} data-testid="order-loading" /><Outlet /></>;
  if (!order || !fields) return <><Result status="404" title={t('orders.not_found')} data-testid="order-not-found" /><Outlet /></>;

  const ticks = settings?.order_client_tick_filter as unknown[] | undefined;
  const unitsOnOrder = Object.values(state.lines).flatMap((line) => (line.inventory ? [line.inventory.id] : []));
  const checkUnits = Object.values(state.lines).flatMap((line) => (line.inventory && line.id ? [{ ...line.inventory, name: line.inventory.name ?? '', unique_id: line.inventory.unique_id ?? null, extra: (line.inventory.extra as Record<string, unknown> | undefined) ?? null }] : []));
  const enabled = enabledBlocks(settings, saleOffered(settings));
  const hasUnitLines = unitsOnOrder.length > 0;
  const serviceCount = Object.keys(state.services).length + Object.keys(state.newServices).length;
  const phoneTab = isMobile ? (isPhoneTab(segment) ? segment : 'info') : null;
  const receiptRow = settings?.feature_order_recipe ? <ReceiptRow orderId={orderId} lines={state.lines} save={() => save()} /> : null;
  const saveBar = <SaveBar dirty={state.dirty} saving={state.saving} failure={state.failure} disabled={disabled} onSave={() => void save()} />;
  const totalsPanel = <OrderTotalsPanel totals={totals} order={order} discounts={{ editor, state, rules, disabled }} />;
  const panelOf: Record<string, ReactNode> = {
    agent: <AgentSharePanel share={editor.agentShare} state={agentState} orderDisabled={disabled} />,
    penalty: (
      <PenaltiesPanel order={order} fields={fields} lines={state.lines} schedule={state.schedule} readOnly={disabled} transport={isTaxi} onAutoPenalty={setAutoPenalty} onChanged={refreshOrder} />
    ),
    deposit: <DepositsPanel orderId={orderId} due={formatDecimal(maxOf(money(totals.total ?? order.price_discount) - money(order.paid_amount), ZERO), 2)} onChanged={refreshOrder} />,
    inventorization: <OrderInventorizationPanel orderId={orderId} units={checkUnits} />,
  };
  const panelShown = {
    agent: !!settings?.order_agent,
    penalty: access.hasModelPerm('orderrequestpenalty'),
    deposit: !!settings?.order_deposit && access.hasModelPerm('orderrequestdeposit'),
    inventorization: !!settings?.feature_inventorization_request && access.hasTypePerm('inventorization'),
  };
  const sidePanels = (
    <>
      {sidePanelOrder(settings?.order_layout_right_v2, isTaxi, panelShown).map((name) => <div key={name} style={{ display: 'contents' }}>{panelOf[name]}</div>)}
      <OrderHistory orderId={orderId} lines={state.lines} version={order} onChanged={() => void editor.load()} />
      <RecordNotesPanel contentType="orderrequest" objectId={orderId} />
    </>
  );
  const header = (
    <div className="order-header">
      <Typography.Title level={4} style={{ margin: 0 }} data-testid="order-number">{t('common.rent.no', { id: order.id })}</Typography.Title>
      <OrderStatusBadge order={order} />
      <Button size="small" type="text" icon={<SettingOutlined />} title={t('orders.settings.title')} disabled={disabled} data-testid="order-settings-open" onClick={() => setSettingsOpen(true)} />
      <OrderActionBar editor={editor} state={state} save={() => save()} pauses={pauses} />
    </div>
  );
  return (
    <PriceFailureContext.Provider value={totals.failure}>
      <div className="order-screen" data-testid="order-screen">
        {phoneTab ? (
          <div className="order-phone" data-testid="order-phone">
            {header}
            <OrderPhoneTabs active={phoneTab} onOpen={open} />
            {saveBar}
            {phoneTab === 'rent' ? sidePanels : null}
            {phoneTab === 'documents' ? <Empty data-testid="order-phone-documents" /> : null}
            {phoneTab === 'payment' ? totalsPanel : null}
          </div>
        ) : null}
        <div className="order-main" style={phoneTab && phoneTab !== 'info' ? { display: 'none' } : undefined}>
          {phoneTab ? null : header}
          {settings?.order_client !== false ? (
            <ClientBlock orderId={orderId} clientId={fields.client} ticks={ticks} disabled={disabled} onChange={(client, rule) => void editor.setClient(client, rule ? rules.get(rule.id) ?? rule : rule)} />
          ) : null}
          {settings?.order_agent ? <AgentShareBlock share={editor.agentShare} state={agentState} total={totals.total} orderDisabled={disabled} /> : null}
          <PeriodPanel
            order={order}
            fields={fields}
            flexOrder={!!state.flexOrder}
            disabled={disabled}
            onChange={(changes) => editor.setFields(changes)}
            onAutorenewal={(on) => editor.setAutorenewal(on, settings?.order_duration)}
            // A refused re-tariff is shown by the application's error message; the new dates stay.
            onDefaultPeriod={(periodId, seconds) => void editor.setDefaultPeriod(periodId, seconds).catch(() => undefined)}
            onFlexOrder={(flex) => editor.setFlexOrder(flex)}
            extra={<PeriodCalculatorBadge editor={editor} state={state} rules={rules} disabled={disabled} />}
          />
          {settings?.order_pause ? <OrderPauses order={order} pauses={pauses} /> : null}
          <DailyOrderSection editor={editor} state={state} disabled={disabled} />
          <OrderItemsCard
            settings={settings}
            enabled={enabled}
            shown={{
              inventories: true,
              unique_inventories: enabled.unique_inventories || hasUnitLines,
              sets: true,
              services: !!settings?.order_service || serviceCount > 0,
              sales: goodsLines(state.lines).length > 0 || saleOffered(settings),
            }}
            counts={itemCounts(state.lines, serviceCount)}
            blocks={{
              inventories: (
                <OrderGroupsSection
                  editor={editor}
                  state={state}
                  prices={totals.linePrices}
                  disabled={disabled}
                  pickerOpener={pickerOpener}
                  onOpenPicker={setPickerOpener}
                  onRemoveLine={(key) => void deleteLine(key)}
                  onReplaceUnit={setReplacing}
                  onReplaceTariff={replaceTariff}
                />
              ),
              unique_inventories: (
                <OrderLinesCard
                  lines={state.lines}
                  status={order.status}
                  clashes={state.clashes}
                  prices={totals.linePrices}
                  orderStart={fields.rent_start}
                  orderEnd={fields.rent_end}
                  flexOrder={!!state.flexOrder}
                  disabled={disabled}
                  onAdd={() => (fields.rent_start && fields.rent_end ? setPickerOpener('inventory') : toast.warning(t('orders.inventories.period_first')))}
                  onRemove={deleteLine}
                  onLineChange={(key, changes) => editor.updateLine(key, changes)}
                  onLinePeriod={(key, edge, moment) => editor.setLinePeriod(key, edge, moment)}
                  onReplaceUnit={setReplacing}
                  onReplaceTariff={replaceTariff}
                />
              ),
              sets: <OrderSetsSection editor={editor} state={state} prices={totals.linePrices} disabled={disabled} />,
              services: (
                <ServiceLinesCard
                  services={state.services}
                  newServices={state.newServices}
                  lines={state.lines}
                  status={order.status}
                  prices={totals.servicePrices}
                  disabled={disabled}
                  showInvalid={!!state.failure && 'reason' in state.failure && state.failure.reason === 'fields'}
                  onAdd={() => setRentModal('service')}
                  onChange={(serviceId, changes) => editor.updateService(serviceId, changes)}
                  onChangeNew={(key, changes) => editor.updateNewService(key, changes)}
                  onRemove={(serviceId) => void editor.removeService(serviceId).catch(() => undefined)}
                  onRemoveNew={(key) => editor.removeNewService(key)}
                />
              ),
              sales: (
                <GoodsCard
                  lines={state.lines}
                  prices={totals.linePrices}
                  disabled={disabled}
                  canAdd={saleOffered(settings)}
                  onAdd={() => setRentModal('sales')}
                  onChange={(key, changes) => editor.updateLine(key, changes)}
                  onRemove={deleteLine}
                />
              ),
            }}
          />
          <OrderCustomFields fields={customFields} extra={fields.extra} disabled={disabled} onChange={(extra) => editor.setFields({ extra })} />
          {phoneTab ? receiptRow : null}
        </div>
        {phoneTab ? null : (
          <OrderSideColumn>
            {receiptRow}
            <div className="order-side-sticky" data-testid="order-side-sticky">
              {saveBar}
              {totalsPanel}
            </div>
            {sidePanels}
          </OrderSideColumn>
        )}
        <UnitPicker
          open={replacing !== null && !!state.lines[replacing]}
          title={t('orders.inventory.action.exchange')}
          query={{
            filterKey: filterKeyFor(orderId, 'exclude'),
            rentalPoint: fields.rental_point,
            startAt: fields.rent_start,
            endAt: fields.rent_end,
            excluded: unitsOnOrder,
            group: replacing ? state.lines[replacing]?.inventory_group ?? null : null,
            free: true,
          }}
          prepare={() => editor.storeExcluded()}
          onAdd={async (unit) => {
            const key = replacing;
            setReplacing(null);
            if (key) reportSave(await editor.replaceUnit(key, unit));
          }}
          onClose={() => setReplacing(null)}
        />
        <ServicePicker
          open={rentModal === 'service'}
          onAdd={(service) => {
            editor.addService(service);
            setRentModal(null);
          }}
          onClose={() => setRentModal(null)}
        />
        <SalesPicker
          open={rentModal === 'sales'}
          onAdd={(product, count) => {
            editor.replaceLines([], saleLines(product, count, fields));
            setRentModal(null);
          }}
          onClose={() => setRentModal(null)}
        />
        <Outlet context={{ editor, state, save: () => save() }} />
        {settingsOpen ? (
          <RentalSettingsDialog
            orderId={orderId}
            type={order.type ?? RentType.DURATION}
            rewards={access.hasModelPerm('metricsmodel', 'user_salary')}
            dirty={state.dirty}
            onSaved={() => void editor.load().catch(() => undefined)}
            onClose={() => setSettingsOpen(false)}
          />
        ) : null}
        <CustomFieldsSheet failed={customGate.failed} extra={fields.extra} saving={state.saving} onChange={(extra) => editor.setFields({ extra })} onSave={() => void save()} onClose={customGate.close} />
        <ClashDialog
          clash={clash}
          units={new Map(Object.values(state.lines).flatMap((line) => (line.inventory ? [[line.inventory.id, line.inventory] as const] : [])))}
          onCancel={() => setClash(null)}
          onForce={() => {
            setClash(null);
            void save(true);
          }}
        />
      </div>
    </PriceFailureContext.Provider>
  );
}
