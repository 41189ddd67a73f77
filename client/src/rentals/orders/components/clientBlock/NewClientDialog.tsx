import { Modal } from 'antd';
import { useTranslation } from 'react-i18next';
import { ClientForm, type Client } from '../../../../clients';

/** The clients section's own form in a dialog, for a client who walks in while the order is open. */
export function NewClientDialog({ open, onCreated, onClose }: { open: boolean; onCreated(client: Client): void; onClose(): void }) {
  const { t } = useTranslation();
  return (
    <Modal open={open} title={t('clients.form.header_add')} footer={null} width={760} onCancel={onClose} destroyOnHidden>
      <div data-testid="order-client-create-dialog">
        <ClientForm onCancel={onClose} onSaved={(client) => onCreated(client)} />
      </div>
    </Modal>
  );
}
