import { Alert, Form, Input, InputNumber, Modal, Table, Tag, Typography } from 'antd';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatDate } from '../../../services/core/formats/formatDate';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { toast } from '../../../shared/services/toast';
import { ItemKind, type OrderItem } from '../../orders/types/Order';
import { periodAtEnd, periodForAmount, periodForTotalDays, periodForWorkDays, type PeriodResult, type PriceInput } from '../../pricing';
import { PatternEditor } from '../../schedule/components/PatternEditor';
import type { OrderWeekday, PaymentScheduleDay } from '../../schedule/types/Schedule';
import { readPattern, writePattern, type PatternChoice } from '../../schedule/utils/workPattern';
import { applyPlan, runApplyPlan, type ApplyActions, type LineTariffEdit } from '../utils/applyPlan';
import { calculatorContext } from '../utils/calculatorContext';
import { withLineEdits } from '../utils/withLineEdits';

type Field = 'total' | 'work' | 'amount';

/** Turns a number of days, of working days or an amount into the order's end. */
export function PeriodCalculatorDialog({ open, orderId, input, lines, weekday, schedule, actions, onClose }: {
  open: boolean;
  orderId: number;
  /** The editor's price input of the order as it stands. */
  input: PriceInput;
  lines: Record<string, OrderItem>;
  weekday: OrderWeekday | null;
  schedule: PaymentScheduleDay[];
  actions: ApplyActions;
  onClose(): void;
}) {
  const { t } = useTranslation();
  const daily = !!input.transaction_schedule;
  const [choice, setChoice] = useState<PatternChoice>(() => readPattern(weekday));
  const [edits, setEdits] = useState<Record<string, LineTariffEdit>>({});
  const [typed, setTyped] = useState<{ field: Field; value: number } | null>(null);
  const [applying, setApplying] = useState(false);

  useEffect(() => {
    if (!open) return;
    setChoice(readPattern(weekday));
    setEdits({});
    setTyped(null);
    // A fresh start each time the dialog opens; the order's changes meanwhile are read then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const chosenWeekday = daily ? writePattern(choice, orderId) : null;
  const working = useMemo(() => withLineEdits(input, edits), [input, edits]);
  const context = useMemo(
    () => calculatorContext(working, schedule, weekday, chosenWeekday),
    // The chosen record is rebuilt on every render; its content is what counts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [working, schedule, weekday, JSON.stringify(chosenWeekday)],
  );
  const result: PeriodResult = useMemo(() => {
    if (!typed) return periodAtEnd(working, context);
    if (typed.field === 'total') return periodForTotalDays(working, context, typed.value);
    if (typed.field === 'work') return periodForWorkDays(working, context, typed.value);
    return periodForAmount(working, context, typed.value);
  }, [working, context, typed]);

  const shown = (field: Field, value: number) => (typed?.field === field ? typed.value : value);
  const type = (field: Field) => (value: number | string | null) => {
    if (value !== null && value !== '') setTyped({ field, value: Number(value) });
  };

  const rentLines = Object.entries(lines).filter(([, line]) => line.type !== ItemKind.SELL);
  const editOf = (key: string, line: OrderItem): LineTariffEdit =>
    edits[key] ?? { tarif_price: String(line.tarif_price ?? '0'), tarif_duration: String(line.tarif_duration ?? '') };
  const editLine = (key: string, line: OrderItem, changes: Partial<LineTariffEdit>) => setEdits({ ...edits, [key]: { ...editOf(key, line), ...changes } });

  const apply = async () => {
    const plan = applyPlan({ savedWeekday: weekday, chosenWeekday, lines, edits, currentEnd: input.rent_end ?? null, end: result.end });
    setApplying(true);
    const outcome = await runApplyPlan(plan, actions).finally(() => setApplying(false));
    if (outcome === 'pattern_failed') {
      toast.error(t('orders.schedule.format_failed'));
      return;
    }
    onClose();
  };

  return (
    <Modal
      open={open}
      width={720}
      title={t('orders.period_calculator.title')}
      okText={t('orders.period_calculator.apply')}
      cancelText={t('common.cancel')}
      confirmLoading={applying}
      okButtonProps={{ 'data-testid': 'period-calculator-apply' } as never}
      onOk={() => void apply()}
      onCancel={onClose}
      destroyOnHidden
    >
      <div data-testid="period-calculator">
        <Form layout="inline" className="period-calculator-fields">
          <Form.Item label={t('orders.period_calculator.total_days')}>
            <InputNumber data-testid="period-calculator-total" min={1} max={3650} precision={0} value={shown('total', result.total_days)} onChange={type('total')} />
          </Form.Item>
          {daily ? (
            <Form.Item label={t('orders.period_calculator.work_days')}>
              <InputNumber data-testid="period-calculator-work" min={1} max={3650} precision={0} value={shown('work', result.work_days)} onChange={type('work')} />
            </Form.Item>
          ) : null}
          <Form.Item label={t('orders.period_calculator.amount')}>
            <InputNumber data-testid="period-calculator-amount" min={0} value={shown('amount', Number(result.amount))} onChange={type('amount')} />
          </Form.Item>
        </Form>
        <p className="period-calculator-end" data-testid="period-calculator-end">
          {t('orders.main.rent_end')}: <strong>{result.end ? formatDate(result.end, 'DD.MM.YYYY HH:mm') : '—'}</strong>
          {' · '}
          {formatMoney(result.amount)}
        </p>
        {result.no_effect ? <Alert type="warning" showIcon message={t('orders.period_calculator.no_effect')} data-testid="period-calculator-no-effect" /> : null}
        {result.rounded && typed?.field === 'amount' ? (
          <Alert type="info" showIcon message={t('orders.period_calculator.rounded', { amount: formatMoney(result.amount) })} data-testid="period-calculator-rounded" />
        ) : null}
        {daily ? (
          <div className="period-calculator-pattern">
            <Typography.Text type="secondary">{t('orders.period_calculator.schedule_hint')}</Typography.Text>
            <PatternEditor value={choice} rentStart={input.rent_start ?? null} onChange={setChoice} />
          </div>
        ) : null}
        <Table
          size="small"
          rowKey={([key]) => key}
          pagination={false}
          dataSource={rentLines}
          columns={[
            {
              title: t('orders.inventories.name'),
              render: (_, [, line]) => (
                <>
                  {line.inventory?.name ?? `#${line.inventory_group ?? ''}`}
                  {line.exchange != null ? <Tag style={{ marginLeft: 6 }}>{t('common.label.was_colon')}</Tag> : null}
                </>
              ),
            },
            {
              title: t('orders.period_calculator.price'),
              render: (_, [key, line]) => (
                <InputNumber<string> data-testid={`period-calculator-price-${key}`} min="0" stringMode value={String(editOf(key, line).tarif_price ?? '0')} onChange={(value) => editLine(key, line, { tarif_price: value ?? '0' })} />
              ),
            },
            {
              title: t('orders.tarif.duration'),
              render: (_, [key, line]) => (
                <Input style={{ width: 130 }} value={editOf(key, line).tarif_duration} onChange={(event) => editLine(key, line, { tarif_duration: event.target.value })} />
              ),
            },
          ]}
        />
      </div>
    </Modal>
  );
}
