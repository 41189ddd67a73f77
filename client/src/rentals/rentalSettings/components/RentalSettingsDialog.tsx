import { Alert, InputNumber, Modal, Radio, Space, Spin, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { toast } from '../../../shared/services/toast';
import { RentType } from '../../orders/types/Order';
import { RentalSettingsResource } from '../services/RentalSettingsResource';
import { REWARD_ACTIONS, type RewardShares } from '../types/RewardShares';
import { saveRentalSettings } from '../utils/saveRentalSettings';

const TYPES = [
  { value: RentType.DURATION, label: 'orders.settings.rent_type.duration', hint: 'orders.settings.rent_type.duration_hint' },
  { value: RentType.DAY, label: 'orders.settings.rent_type.day', hint: 'orders.settings.rent_type.day_hint' },
];

interface Props {
  orderId: number;
  type: RentType;
  /** The user may see and change the reward shares. */
  rewards: boolean;
  /** The order has unsaved edits: reading it again after the save would drop them. */
  dirty: boolean;
  /** Reads the order again after a save. */
  onSaved(): void;
  onClose(): void;
}

/** The order's own rental settings: its rent type and the reward share of each action. */
export function RentalSettingsDialog({ orderId, type, rewards, dirty, onSaved, onClose }: Props) {
  const { t } = useTranslation();
  const [resource] = useState(() => new RentalSettingsResource(core().api));
  const [rentType, setRentType] = useState(type);
  const [loaded, setLoaded] = useState<RewardShares | null>(null);
  const [shares, setShares] = useState<RewardShares | null>(null);
  const [saving, setSaving] = useState(false);
  const [reading, setReading] = useState(rewards);
  const [readFailed, setReadFailed] = useState(false);

  useEffect(() => {
    if (!rewards) return;
    let live = true;
    resource.reward(orderId).then((answer) => {
      if (!live) return;
      setLoaded(answer);
      setShares(answer);
      setReading(false);
    }, () => {
      if (!live) return;
      setReading(false);
      setReadFailed(true);
    });
    return () => {
      live = false;
    };
  }, [resource, orderId, rewards]);

  const save = async () => {
    if (saving || dirty) return;
    setSaving(true);
    try {
      await saveRentalSettings(resource, orderId, { before: loaded, after: shares }, { before: type, after: rentType });
      onSaved();
      toast.success(t('orders.settings.rent_type.saved'));
      onClose();
    } catch {
      // The application's error message has said why; the dialog keeps what was entered.
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      open
      title={t('orders.settings.title')}
      okText={t('common.save')}
      cancelText={t('common.cancel')}
      okButtonProps={{ loading: saving, disabled: dirty || reading, 'data-testid': 'rental-settings-save' } as never}
      onOk={() => void save()}
      onCancel={onClose}
    >
      <div data-testid="rental-settings-dialog" style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
        {dirty ? <Alert type="warning" showIcon message={t('orders.settings.save_order_first')} data-testid="rental-settings-dirty" /> : null}
        <Radio.Group value={rentType} onChange={(event) => setRentType(event.target.value)}>
          <Space direction="vertical">
            {TYPES.map((entry) => (
              <Radio key={entry.value} value={entry.value} data-testid={`rental-settings-type-${entry.value}`}>
                <div>{t(entry.label)}</div>
                <Typography.Text type="secondary" style={{ fontSize: 12 }}>{t(entry.hint)}</Typography.Text>
              </Radio>
            ))}
          </Space>
        </Radio.Group>
        {rentType !== type ? <Alert type="warning" showIcon message={t('orders.settings.rent_type.change_warning')} data-testid="rental-settings-warning" /> : null}
        {rewards ? (
          <div data-testid="rental-settings-rewards">
            <Typography.Text strong>{t('orders.settings.reward.title')}</Typography.Text>
            {shares ? (
              REWARD_ACTIONS.map((action) => (
                <div key={action} style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center', marginTop: 6 }}>
                  <Typography.Text>{t(`orders.settings.reward.${action}`)}</Typography.Text>
                  <InputNumber
                    size="small"
                    min={0}
                    value={shares[action]}
                    data-testid={`rental-settings-share-${action}`}
                    onChange={(value) => setShares({ ...shares, [action]: value ?? null })}
                  />
                </div>
              ))
            ) : reading ? (
              <Spin size="small" style={{ display: 'block', marginTop: 8 }} />
            ) : readFailed ? (
              <div><Typography.Text type="danger" data-testid="rental-settings-rewards-failed">{t('orders.settings.reward.load_failed')}</Typography.Text></div>
            ) : null}
          </div>
        ) : null}
      </div>
    </Modal>
  );
}
