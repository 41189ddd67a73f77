import { DeleteOutlined } from '@ant-design/icons';
import { Button, Checkbox, DatePicker, InputNumber, Select, Typography } from 'antd';
import dayjs from 'dayjs';
import { useTranslation } from 'react-i18next';
import { formatMoney, moneySettings } from '../../../../services/core/formats';
import {
  allowedRowTypes,
  DiscountRowType,
  DiscountRuleKind,
  mayEditRow,
  offeredRules,
  rowProblems,
  rowTab,
  switchEveryDay,
  switchRowType,
  type DiscountRowDraft,
  type DiscountRowRights,
  type DiscountRuleMap,
} from '../../../discounts';
import { discountRuleLabel } from '../../../pricing';

export interface DiscountItemChoice {
  id: number;
  label: string;
}

const TYPE_LABEL: Record<DiscountRowType, string> = {
  [DiscountRowType.DISCOUNT]: 'orders.discount.type_rule',
  [DiscountRowType.MANUAL]: 'orders.discount.type_manual',
};

/** One discount row of the rows editor: type, rule or amount, item, dates, what it takes off, its author. */
export function DiscountRowFields({ row, rights, rules, items, amount, author, everyDayOffered, showProblems, onChange, onRemove }: {
  row: DiscountRowDraft;
  rights: DiscountRowRights;
  rules: DiscountRuleMap;
  /** The order's saved items, offered on the items tab. */
  items: DiscountItemChoice[];
  /** What the row takes off, as the engine computes it (undefined when it does not compute one). */
  amount: number | undefined;
  author: string;
  /** Typed amounts may be per day (the transport variant). */
  everyDayOffered: boolean;
  showProblems: boolean;
  onChange(row: DiscountRowDraft): void;
  onRemove(): void;
}) {
  const { t } = useTranslation();
  const editable = mayEditRow(row, rights);
  const problems = showProblems ? rowProblems(row) : [];
  const status = (problem: string) => (problems.includes(problem as never) ? 'error' : undefined);
  const typed = row.scheduled ? row.scheduled_amount : row.discount_amount;
  const types = allowedRowTypes(rights);
  const typeOptions = (types.includes(row.type) ? types : [row.type, ...types]).map((type) => ({ value: type, label: t(TYPE_LABEL[type]) }));
  const symbol = moneySettings.get().symbol;
  return (
    <div className="discount-row" data-testid={`discount-row-${row.key}`}>
      <Select
        aria-label={t('common.select.discount_type')}
        data-testid="discount-row-type"
        style={{ width: 150 }}
        value={row.type}
        disabled={!editable}
        options={typeOptions}
        onChange={(type: DiscountRowType) => onChange(switchRowType(row, type))}
      />
      {row.type === DiscountRowType.DISCOUNT ? (
        <Select
          data-testid="discount-row-rule"
          style={{ width: 220 }}
          placeholder={t('orders.discount.choose_discount')}
          status={status('rule')}
          disabled={!editable}
          value={row.discount ?? undefined}
          showSearch
          optionFilterProp="label"
          options={offeredRules(rules, DiscountRuleKind.ARBITRARY, row.discount).map((rule) => ({ value: rule.id, label: discountRuleLabel(rule, symbol) }))}
          onChange={(discount: number) => onChange({ ...row, discount })}
        />
      ) : (
        <>
          <InputNumber
            data-testid="discount-row-amount-input"
            placeholder={t('orders.discount.amount')}
            status={status('amount')}
            min={0}
            disabled={!editable}
            value={typed === null || typed === '' ? null : Number(typed)}
            onChange={(value) => onChange(row.scheduled ? { ...row, scheduled_amount: value ?? 0 } : { ...row, discount_amount: value ?? 0 })}
          />
          {everyDayOffered ? (
            <Checkbox data-testid="discount-row-every-day" checked={row.scheduled} disabled={!editable} onChange={(event) => onChange(switchEveryDay(row, event.target.checked))}>
              {t('orders.discount.every_day')}
            </Checkbox>
          ) : null}
        </>
      )}
      {rowTab(row) === 'inventory' ? (
        <Select
          data-testid="discount-row-item"
          style={{ width: 280 }}
          popupMatchSelectWidth={false}
          placeholder={t('orders.discount.choose_item')}
          status={status('item')}
          disabled={!editable}
          value={row.request_inventory ?? undefined}
          options={items.map((item) => ({ value: item.id, label: item.label }))}
          onChange={(request_inventory: number) => onChange({ ...row, request_inventory })}
        />
      ) : null}
      <DatePicker.RangePicker
        data-testid="discount-row-dates"
        format="DD.MM.YYYY"
        title={t('orders.discount.period')}
        placeholder={[t('orders.discount.from'), t('orders.discount.to')]}
        allowEmpty={[true, true]}
        status={status('dates')}
        disabled={!editable}
        value={[row.start_at ? dayjs(row.start_at) : null, row.end_at ? dayjs(row.end_at) : null]}
        onChange={(range) => {
          const [start, end] = range ?? [];
          onChange({ ...row, start_at: start ? start.format('YYYY-MM-DD') : null, end_at: end ? end.format('YYYY-MM-DD') : null });
        }}
      />
      <span className="discount-row-amount" data-testid="discount-row-amount">{amount === undefined ? '' : `−${formatMoney(amount)}`}</span>
      <Button type="text" danger icon={<DeleteOutlined />} aria-label={t('common.delete')} data-testid="discount-row-remove" disabled={!editable} onClick={onRemove} />
      {problems.includes('dates') ? <Typography.Text type="danger">{t('orders.discount.dates_order')}</Typography.Text> : null}
      {author ? <Typography.Text type="secondary" className="discount-row-author">{t('orders.discount.author', { name: author })}</Typography.Text> : null}
    </div>
  );
}
