import { Modal, type ButtonProps } from 'antd';
import { useTranslation } from 'react-i18next';
import type { ClientWarning } from './useClientWarnings';

const TEXTS = {
  blacklist: { prefix: 'orders.client.blacklist', danger: true },
  debt: { prefix: 'orders.client.debt_limit', danger: false },
} as const;

/**
 * The warning about the order's client: the blacklist one offers to stay or to leave for the
 * order list, the debt one to open the client's rentals or to go on.
 */
export function ClientWarningDialog({ warning, onConfirm, onCancel }: { warning: ClientWarning | null; onConfirm(warning: ClientWarning): void; onCancel(warning: ClientWarning): void }) {
  const { t } = useTranslation();
  if (!warning) return null;
  const { prefix, danger } = TEXTS[warning.kind];
  return (
    <Modal
      open
      title={t(`${prefix}_title`)}
      okText={t(`${prefix}_confirm`)}
      cancelText={t(`${prefix}_cancel`)}
      okButtonProps={{ danger, 'data-testid': 'client-warning-confirm' } as ButtonProps}
      cancelButtonProps={{ 'data-testid': 'client-warning-cancel' } as ButtonProps}
      onOk={() => onConfirm(warning)}
      onCancel={() => onCancel(warning)}
      maskClosable={false}
      closable={false}
      keyboard={false}
    >
      <div data-testid={`client-warning-${warning.kind}`}>{t(`${prefix}_message`)}</div>
    </Modal>
  );
}
