import './discountRows.css';
import { PlusOutlined } from '@ant-design/icons';
import { Button, Empty, Modal, Tabs, Typography } from 'antd';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../../services/core/formats';
import { toast } from '../../../../shared/services/toast';
import {
  allowedRowTypes,
  draftOfRow,
  newDraftRow,
  rowProblems,
  rowTab,
  type DiscountRowDraft,
  type DiscountRowRights,
  type DiscountRowTab,
  type DiscountRuleMap,
  type OrderDiscountRow,
} from '../../../discounts';
import { priceEditorForm } from '../../hooks/useEditorTotals';
import type { OrderEditorState } from '../../services/OrderEditor';
import { paymentBreakdown } from '../../utils/paymentBreakdown';
import { DiscountRowFields, type DiscountItemChoice } from './DiscountRowFields';
import { PaymentBreakdownLines } from './PaymentBreakdownLines';
import { saveRowsAndOrder, type RowsSaveTarget } from './saveRowsAndOrder';

const TABS: { key: DiscountRowTab; label: string }[] = [
  { key: 'request', label: 'orders.discount.request_discount' },
  { key: 'inventory', label: 'orders.discount.inventory_discount' },
];

/**
 * The order's discount rows on two tabs (whole order, single items), edited as a draft: the
 * totals below follow every change through the price engine; nothing is written until saved.
 */
export function DiscountRowsDialog({ open, state, rules, rights, everyDayOffered, authorName, target, onClose }: {
  open: boolean;
  state: OrderEditorState;
  rules: DiscountRuleMap;
  rights: DiscountRowRights;
  everyDayOffered: boolean;
  authorName(userId: number): string;
  target: RowsSaveTarget;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const [saved, setSaved] = useState<DiscountRowDraft[]>([]);
  const [rows, setRows] = useState<DiscountRowDraft[]>([]);
  const [tab, setTab] = useState<DiscountRowTab>('request');
  const [showProblems, setShowProblems] = useState(false);
  const [saving, setSaving] = useState(false);

  // Each opening starts from the rows as the order holds them.
  useEffect(() => {
    if (!open) return;
    const drafts = (state.discounts as OrderDiscountRow[]).map(draftOfRow);
    setSaved(drafts);
    setRows(drafts);
    setShowProblems(false);
    // Only an opening resets the draft; rows read back while open must not wipe edits.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  // The engine keys row amounts by id: every draft row gets a stand-in id by its position.
  const preview = useMemo(() => {
    const output = priceEditorForm(state, rules, rows.map((row, index) => ({ ...row, id: index + 1 })))?.output;
    return output ? { output, breakdown: paymentBreakdown(output, state.order ?? {}) } : null;
  }, [state, rules, rows]);

  const items: DiscountItemChoice[] = useMemo(
    () =>
      Object.entries(state.lines).flatMap(([key, line]) => {
        if (line.id == null) return [];
        const price = preview?.output.inventoryPriceMap[key]?.[0];
        const unit = line.inventory;
        // Units of one product share a name: their number tells them apart.
        const name = unit ? [unit.name, unit.unique_id ? `#${unit.unique_id}` : ''].filter(Boolean).join(' ') : `#${line.inventory_group ?? line.id}`;
        return [{ id: line.id, label: price === undefined ? name : `${name} — ${formatMoney(price)}` }];
      }),
    [state.lines, preview],
  );

  const shown = rows.map((row, index) => ({ row, index })).filter(({ row }) => rowTab(row) === tab);
  const update = (key: string, next: DiscountRowDraft) => setRows((list) => list.map((row) => (row.key === key ? next : row)));
  const add = () => {
    const row = newDraftRow(tab, rights, tab === 'inventory' && items.length === 1 ? items[0].id : null);
    if (row) setRows((list) => [...list, row]);
  };

  const save = async () => {
    if (rows.some((row) => rowProblems(row).length)) {
      setShowProblems(true);
      toast.error(t('errors.all_inputs'));
      return;
    }
    setSaving(true);
    try {
      const outcome = await saveRowsAndOrder(target, saved, rows);
      if (outcome.ok) {
        onClose();
        return;
      }
      // Rows the service created before the failure are saved rows now: a retry patches them.
      const created = Object.entries(outcome.created).map(([key, row]) => ({ ...draftOfRow(row), key }));
      setSaved((list) => [...list, ...created]);
      setRows((list) => list.map((row) => created.find((made) => made.key === row.key) ?? row));
    } catch {
      // The application's error message has said what went wrong; the draft stays for a retry.
    } finally {
      setSaving(false);
    }
  };

  const canAdd = allowedRowTypes(rights).length > 0;
  return (
    <Modal
      open={open}
      width={900}
      title={t('common.discount.type_discount')}
      okText={t('common.save')}
      cancelText={t('common.cancel')}
      okButtonProps={{ loading: saving, 'data-testid': 'discount-rows-save' } as never}
      onOk={() => void save()}
      onCancel={onClose}
      destroyOnClose
    >
      <div data-testid="discount-rows-dialog">
        <Tabs
          activeKey={tab}
          onChange={(key) => setTab(key as DiscountRowTab)}
          items={TABS.map(({ key, label }) => ({ key, label: <span data-testid={`discount-tab-${key}`}>{t(label)}</span> }))}
        />
        {shown.length === 0 ? <Empty image={Empty.PRESENTED_IMAGE_SIMPLE} description={t('orders.discount.empty')} /> : null}
        {shown.map(({ row, index }) => {
          const amount = preview?.output.discountRowAmountMap[String(index + 1)];
          return (
            <DiscountRowFields
              key={row.key}
              row={row}
              rights={rights}
              rules={rules}
              items={items}
              amount={amount === undefined || rowProblems(row).length ? undefined : Number(amount)}
              author={row.created_by ? authorName(row.created_by) : ''}
              everyDayOffered={everyDayOffered}
              showProblems={showProblems}
              onChange={(next) => update(row.key, next)}
              onRemove={() => setRows((list) => list.filter((other) => other.key !== row.key))}
            />
          );
        })}
        {canAdd ? (
          <Button type="dashed" icon={<PlusOutlined />} style={{ marginTop: 8 }} data-testid="discount-row-add" onClick={add}>
            {t('orders.discount.add')}
          </Button>
        ) : (
          <Typography.Text type="secondary">{t('orders.discount.no_rights')}</Typography.Text>
        )}
        {preview ? (
          <div className="discount-rows-preview" data-testid="discount-rows-preview">
            <PaymentBreakdownLines breakdown={preview.breakdown} idPrefix="preview-" />
          </div>
        ) : null}
      </div>
    </Modal>
  );
}
