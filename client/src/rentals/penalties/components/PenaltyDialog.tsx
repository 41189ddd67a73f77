import { Input, Modal, Segmented, Select, Typography } from 'antd';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats';
import { AmountInput } from '../../orders/components/AmountInput';
import type { OrderItem } from '../../orders/types/Order';
import { formatDecimal } from '../../pricing/utils/decimal';
import { moneyText } from '../../pricing/utils/money';
import type { OrderPenalty, PenaltyBody, PenaltyOption } from '../types/Penalty';
import { NO_PENALTY_OPTION } from '../utils/penaltyRules';
import { penaltyAmount, penaltySchedules, spreadPenalty } from '../utils/spreadPenalty';
import { PenaltyDayCalendar } from './PenaltyDayCalendar';
import { UnitPenaltiesForm, type UnitPenaltyEntry } from './UnitPenaltiesForm';

export type PenaltyKind = 'fixed' | 'auto' | 'unit';

/** What the dialog edits: a new penalty, a saved one, or the order's automatic penalty. */
export type PenaltyTarget = { kind: 'new' } | { kind: 'edit'; penalty: OrderPenalty } | { kind: 'auto' };

export interface PenaltySaves {
  saveFixed(body: PenaltyBody, id: number | null): Promise<unknown>;
  saveUnits(bodies: PenaltyBody[]): Promise<unknown>;
  saveAuto(duration: string): Promise<unknown>;
}

interface Props {
  target: PenaltyTarget;
  orderId: number;
  transport: boolean;
  /** The rental's days for the spread (transport variant). */
  days: string[];
  /** Days of the edited penalty that already took money, with the amounts they keep. */
  paid: ReadonlyMap<string, bigint>;
  /** Saved lines that have no penalty of their own yet. */
  unitLines: OrderItem[];
  options: PenaltyOption[];
  /** The automatic penalty may be changed by this user on this order. */
  autoAllowed: boolean;
  currentOption: string | null;
  busy: boolean;
  saves: PenaltySaves;
  onClose(): void;
}

const optionText = (option: PenaltyOption) => `${option.name} (${option.duration})`;

/** Adding or editing a penalty: a fixed amount, the automatic penalty, or per-unit amounts. */
export function PenaltyDialog({ target, orderId, transport, days, paid, unitLines, options, autoAllowed, currentOption, busy, saves, onClose }: Props) {
  const { t } = useTranslation();
  const editing = target.kind === 'edit' ? target.penalty : null;
  const offered: PenaltyKind[] = target.kind === 'edit' ? ['fixed'] : target.kind === 'auto' ? ['auto'] : transport ? ['fixed', 'auto'] : ['fixed', 'auto', 'unit'];
  const kinds = offered.filter((entry) => entry !== 'auto' || autoAllowed || target.kind === 'auto');
  const [kind, setKind] = useState<PenaltyKind>(kinds[0]);
  const [amount, setAmount] = useState(editing ? moneyText(editing.amount) : '');
  const [reason, setReason] = useState(editing?.reason ?? '');
  // Saved days count as ticked in date order; new ticks follow in the order they are made.
  const [ticked, setTicked] = useState<string[]>(() => (editing?.schedules ?? []).map((row) => row.date).sort());
  const [option, setOption] = useState<string | null>(currentOption && currentOption !== NO_PENALTY_OPTION ? currentOption : null);
  const [units, setUnits] = useState<Record<number, UnitPenaltyEntry>>({});

  const spread = useMemo(() => spreadPenalty(amount, ticked, paid), [amount, ticked, paid]);
  const unitBodies: PenaltyBody[] = unitLines.flatMap((line) => {
    const entry = units[line.id!];
    const value = entry ? penaltyAmount(entry.amount) : null;
    return value === null ? [] : [{ request: orderId, request_inventory: line.id, amount: formatDecimal(value, 2), reason: entry.reason.trim() }];
  });
  const fixedProblem = transport ? spread.problem : penaltyAmount(amount) === null ? 'amount' : null;
  const canSave = kind === 'fixed' ? fixedProblem === null : kind === 'auto' ? option !== null : unitBodies.length > 0;

  const submit = async () => {
    if (!canSave) return;
    if (kind === 'auto') await saves.saveAuto(option!);
    else if (kind === 'unit') await saves.saveUnits(unitBodies);
    else {
      const body: PenaltyBody = {
        request: orderId,
        request_inventory: editing?.request_inventory ?? null,
        amount: formatDecimal(penaltyAmount(amount)!, 2),
        reason: reason.trim(),
      };
      if (transport) body.schedules = penaltySchedules(spread.days, new Map((editing?.schedules ?? []).flatMap((row) => (row.id == null ? [] : [[row.date, row.id]]))));
      await saves.saveFixed(body, editing?.id ?? null);
    }
    onClose();
  };

  const toggle = (day: string) => setTicked((current) => (current.includes(day) ? current.filter((entry) => entry !== day) : [...current, day]));

  return (
    <Modal
      open
      title={t(editing || target.kind === 'auto' ? 'orders.penalties.edit' : 'orders.penalties.add')}
      okText={t('common.save')}
      cancelText={t('common.cancel')}
      okButtonProps={{ disabled: !canSave, loading: busy, 'data-testid': 'penalty-save' } as never}
      onOk={() => void submit().catch(() => undefined)}
      onCancel={onClose}
    >
      <div data-testid="penalty-dialog" style={{ display: 'flex', flexDirection: 'column', gap: 8 }}>
        {kinds.length > 1 ? (
          <Segmented
            block
            value={kind}
            onChange={(value) => setKind(value as PenaltyKind)}
            options={kinds.map((value) => ({
              value,
              label: <span data-testid={`penalty-kind-${value}`}>{t({ fixed: 'orders.penalties.fixed_amount', auto: 'orders.penalties.auto', unit: 'orders.penalties.to_inventory' }[value])}</span>,
            }))}
          />
        ) : null}
        {kind === 'fixed' ? (
          <>
            <Typography.Text type="secondary">{t('orders.penalties.amount')}</Typography.Text>
            <AmountInput value={amount} style={{ width: '100%' }} data-testid="penalty-amount" onChange={setAmount} />
            {transport && spread.problem === 'min_amount' ? (
              <Typography.Text type="danger" data-testid="penalty-min-amount">{t('orders.penalties.min_amount_inline', { amount: formatMoney(formatDecimal(spread.minimum, 2), '', '', 2) })}</Typography.Text>
            ) : null}
            <Input.TextArea rows={2} placeholder={t('orders.penalties.reason')} value={reason} onChange={(event) => setReason(event.target.value)} data-testid="penalty-reason" />
            {transport ? (
              <>
                <PenaltyDayCalendar days={days} ticked={ticked} paid={paid} spread={spread.days} onToggle={toggle} />
                {spread.problem === 'distribute' ? <Typography.Text type="danger" data-testid="penalty-distribute">{t('orders.penalties.distribute')}</Typography.Text> : null}
              </>
            ) : null}
          </>
        ) : null}
        {kind === 'auto' ? (
          <Select
            data-testid="penalty-option"
            placeholder={t('orders.penalties.choose_option')}
            value={option}
            onChange={setOption}
            options={options.filter((entry) => entry.duration !== NO_PENALTY_OPTION).map((entry) => ({ value: entry.duration, label: optionText(entry) }))}
          />
        ) : null}
        {kind === 'unit' ? (
          <UnitPenaltiesForm lines={unitLines} entries={units} onChange={(id, entry) => setUnits((current) => ({ ...current, [id]: entry }))} />
        ) : null}
      </div>
    </Modal>
  );
}
