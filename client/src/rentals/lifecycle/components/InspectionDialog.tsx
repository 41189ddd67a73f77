import { Modal } from 'antd';
import { useTranslation } from 'react-i18next';
import type { OrderItem } from '../../orders/types/Order';
import { InspectionForm } from './InspectionForm';

export interface InspectionRequest {
  lines: OrderItem[];
  moment?: string | null;
}

/** The inspection before an issue or return; answers its moment, or null when closed. */
export function InspectionDialog({ orderId, request, onDone }: { orderId: number; request: InspectionRequest; onDone(moment: string | null | undefined): void }) {
  const { t } = useTranslation();
  return (
    <Modal open title={t('common.title.inventorization')} footer={null} width={640} onCancel={() => onDone(undefined)} destroyOnClose>
      <InspectionForm orderId={orderId} lines={request.lines} initialMoment={request.moment} onDone={(moment) => onDone(moment)} />
    </Modal>
  );
}
