import { Button, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { RECEIPT_TEXT_KEYS as KEYS } from '../constants/receiptTextKeys';

type Props = { error: string; close(): void; openSettings(): void };

/** Why a receipt did not print, with the way to the printer settings. */
export function ReceiptPrintErrorDialog({ error, close, openSettings }: Props) {
  const { t } = useTranslation();
  return (
    <div data-testid="receipt-print-error">
      <Typography.Title level={4}>{t(KEYS.errorTitle)}</Typography.Title>
      <Typography.Paragraph>{`${t(KEYS.errorMessage)} (${error})`}</Typography.Paragraph>
      <Space>
        <Button onClick={() => { close(); openSettings(); }}>{t(KEYS.openSettings)}</Button>
      </Space>
    </div>
  );
}
