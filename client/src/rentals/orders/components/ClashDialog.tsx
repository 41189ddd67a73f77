import { Alert, List, Modal, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import type { ClashBody, ClashUnit } from '../services/runOrderSave';
import type { OrderItemUnit } from '../types/Order';

/** The service refused to book units other orders hold: cancel, or save anyway where offered. */
export function ClashDialog({ clash, units, onCancel, onForce }: {
  clash: ClashBody | null;
  /** Units of the order by id: the service's answer may carry ids alone. */
  units: Map<number, OrderItemUnit>;
  onCancel(): void;
  /** Without it the dialog only informs (an action cannot be forced). */
  onForce?(): void;
}) {
  const { t } = useTranslation();
  return (
    <Modal
      open={!!clash}
      title={clash?.error}
      onCancel={onCancel}
      onOk={onForce}
      okText={t('orders.inventory.conflict.force')}
      cancelText={t('common.cancel')}
      okButtonProps={{ danger: true, style: onForce ? undefined : { display: 'none' }, ...({ 'data-testid': 'order-clash-force' } as object) }}
      data-testid="order-clash-dialog"
    >
      <List
        size="small"
        dataSource={clash?.inventories ?? []}
        renderItem={(entry) => {
          const unit = { ...units.get(entry.id), ...Object.fromEntries(Object.entries(entry).filter(([, value]) => value != null)) } as ClashUnit;
          return (
          <List.Item>
            <span>
              {unit.image ? <img src={unit.image} alt="" width={32} height={32} style={{ objectFit: 'cover', marginRight: 8 }} /> : null}
              {unit.name} {unit.unique_id ? <Typography.Text type="secondary"># {unit.unique_id}</Typography.Text> : null}
            </span>
            {unit.request_id ? (
              <Link to={`/orders/${unit.request_id}`} target="_blank" rel="noreferrer">{t('common.rent.no', { id: unit.request_id })}</Link>
            ) : null}
          </List.Item>
          );
        }}
      />
      <Alert type="warning" showIcon message={t('orders.inventory.conflict.hint')} />
    </Modal>
  );
}
