import { Button, Card, List, Modal, Space, Switch, Typography } from 'antd';
import { RecordList } from './RecordList';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate, formatMoney, localToday } from '../../../services/core/formats';
import type { Order, OrderItem } from '../../orders/types/Order';
import type { OrderFields } from '../../orders/types/OrderForm';
import { formatDecimal } from '../../pricing/utils/decimal';
import type { PaymentScheduleDay } from '../../schedule/types/Schedule';
import { penaltyResource } from '../services/penaltyServices';
import { RecordListStore } from '../services/RecordListStore';
import { useRecordList } from '../services/useRecordList';
import type { OrderPenalty } from '../types/Penalty';
import { autoSwitchLocked, chosenOption, NO_PENALTY_OPTION, paidPenaltyDays, penaltyOptions, penaltyPaid, rentalDays } from '../utils/penaltyRules';
import { PenaltyDialog, type PenaltySaves, type PenaltyTarget } from './PenaltyDialog';

interface Props {
  order: Order;
  fields: OrderFields;
  lines: Record<string, OrderItem>;
  schedule: PaymentScheduleDay[];
  readOnly: boolean;
  transport: boolean;
  /** Writes the automatic penalty into the order and saves it; true when saved. */
  onAutoPenalty(changes: Pick<OrderFields, 'penalty_disabled' | 'penalty_step_duriation'>): Promise<boolean>;
  /** The order's totals follow its penalties: read the order again. */
  onChanged(): void;
}

/** The rental's days plus any day the edited penalty is already spread over. */
function penaltyDays(days: string[], target: PenaltyTarget): string[] {
  const saved = target.kind === 'edit' ? (target.penalty.schedules ?? []).map((row) => row.date) : [];
  return [...new Set([...days, ...saved])].sort();
}

/** The order's penalties: the automatic penalty and the penalties added by hand. */
export function PenaltiesPanel({ order, fields, lines, schedule, readOnly, transport, onAutoPenalty, onChanged }: Props) {
  const { t } = useTranslation();
  const { settings, profile } = useAppContext();
  const resource = penaltyResource();
  const store = useMemo(() => new RecordListStore(() => resource.ofOrder(order.id), onChanged), [resource, order.id, onChanged]);
  const state = useRecordList(store);
  const [target, setTarget] = useState<PenaltyTarget | null>(null);

  const options = penaltyOptions(settings?.penalty_options);
  const autoOn = !fields.penalty_disabled;
  const option = chosenOption(options, fields.penalty_step_duriation);
  const switchLocked = autoSwitchLocked(readOnly, !!profile?.is_superuser, settings?.penalty_manager_access);
  const unitOf = (lineId: number | null) => Object.values(lines).find((line) => line.id != null && line.id === lineId)?.inventory ?? null;
  const penalised = new Set(state.rows.map((row) => row.request_inventory));
  const unitLines = Object.values(lines).filter((line) => line.id != null && line.inventory && !penalised.has(line.id));
  const editing = target?.kind === 'edit' ? target.penalty.id : null;
  const paid = useMemo(() => paidPenaltyDays(editing, schedule), [editing, schedule]);

  const saves: PenaltySaves = {
    saveFixed: (body, id) => store.change(() => (id === null ? resource.post(body) : resource.patch(id, body))),
    saveUnits: (bodies) => store.change(() => Promise.all(bodies.map((body) => resource.post(body)))),
    saveAuto: async (duration) => {
      if (!(await onAutoPenalty({ penalty_disabled: false, penalty_step_duriation: duration }))) throw new Error('not saved');
    },
  };

  const confirmDelete = (penalty: OrderPenalty) =>
    Modal.confirm({
      title: t('common.confirm.delete'),
      okText: t('common.delete'),
      cancelText: t('common.cancel'),
      okButtonProps: { danger: true, 'data-testid': 'penalty-delete-confirm' } as never,
      onOk: () => store.change(() => resource.delete(penalty.id)).catch(() => undefined),
    });
  const confirmDeleteAuto = () =>
    Modal.confirm({
      title: t('common.confirm.delete'),
      okText: t('common.delete'),
      cancelText: t('common.cancel'),
      okButtonProps: { danger: true, 'data-testid': 'penalty-delete-confirm' } as never,
      onOk: () => onAutoPenalty({ penalty_disabled: true, penalty_step_duriation: NO_PENALTY_OPTION }),
    });

  return (
    <Card
      size="small"
      title={t('orders.title.penalties')}
      data-testid="order-penalty-panel"
      extra={<Button size="small" data-testid="penalty-add" onClick={() => setTarget({ kind: 'new' })}>{t('common.add')}</Button>}
    >
      {transport ? null : (
        <div style={{ marginBottom: 8 }}>
          <Space wrap>
            <Switch
              size="small"
              checked={autoOn}
              disabled={switchLocked}
              data-testid="penalty-auto-switch"
              // Switching on without an option asks for one first.
              onChange={(on) => (on && !option ? setTarget({ kind: 'auto' }) : void onAutoPenalty({ penalty_disabled: !on, penalty_step_duriation: fields.penalty_step_duriation }))}
            />
            <Typography.Text>{t('orders.penalties.auto')}</Typography.Text>
            {autoOn && option ? <Typography.Text type="secondary" data-testid="penalty-auto-option">{option.name} ({option.duration})</Typography.Text> : null}
          </Space>
          {autoOn && option ? (
            <div>
              <Button size="small" type="link" data-testid="penalty-auto-edit" disabled={switchLocked} onClick={() => setTarget({ kind: 'auto' })}>{t('orders.penalties.edit')}</Button>
              <Button size="small" type="link" danger data-testid="penalty-auto-delete" disabled={switchLocked} onClick={confirmDeleteAuto}>{t('common.delete')}</Button>
            </div>
          ) : null}
        </div>
      )}
      <RecordList
        state={state}
        testId="penalty"
        failedText={t('orders.penalties.load_failed')}
        emptyText={t('orders.penalties.empty')}
        onReload={() => void store.load()}
        renderItem={(penalty) => {
          const unit = unitOf(penalty.request_inventory);
          return (
            <List.Item
              data-testid="penalty-row"
              actions={[
                <Typography.Link key="edit" data-testid="penalty-edit" onClick={() => setTarget({ kind: 'edit', penalty })}>{t('orders.penalties.edit')}</Typography.Link>,
                <Typography.Link key="delete" type="danger" data-testid="penalty-delete" onClick={() => confirmDelete(penalty)}>{t('common.delete')}</Typography.Link>,
              ]}
            >
              <div style={{ minWidth: 0 }}>
                <Typography.Text strong>{formatMoney(penalty.amount, '', '', 2)}</Typography.Text>
                <div>
                  <Typography.Text type="secondary" data-testid="penalty-paid">
                    {t('orders.penalties.paid_of', { paid: formatMoney(formatDecimal(penaltyPaid(penalty.id, schedule), 2), '', '', 2), total: formatMoney(penalty.amount, '', '', 2) })}
                  </Typography.Text>
                </div>
                {unit ? <div>{unit.name}{unit.unique_id ? ` #${unit.unique_id}` : ''}</div> : null}
                {penalty.reason ? <div>{penalty.reason}</div> : null}
                <Typography.Text type="secondary" style={{ fontSize: 12 }}>{formatDate(penalty.created_at)}</Typography.Text>
              </div>
            </List.Item>
          );
        }}
      />
      {target ? (
        <PenaltyDialog
          target={target}
          orderId={order.id}
          transport={transport}
          days={penaltyDays(rentalDays(fields.rent_start, fields.rent_end, localToday()), target)}
          paid={paid}
          unitLines={unitLines}
          options={options}
          autoAllowed={!switchLocked}
          currentOption={fields.penalty_step_duriation}
          busy={state.busy}
          saves={saves}
          onClose={() => setTarget(null)}
        />
      ) : null}
    </Card>
  );
}
