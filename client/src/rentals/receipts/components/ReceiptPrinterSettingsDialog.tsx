import { Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { SETTINGS_TEXT_KEYS as KEYS } from '../constants/settingsTextKeys';
import { ReceiptPrinterSettingsForm } from './ReceiptPrinterSettingsForm';

/** The receipt printer of this machine, as a dialog. */
export function ReceiptPrinterSettingsDialog() {
  const { t } = useTranslation();
  return (
    <div data-testid="receipt-printer-dialog">
      <Typography.Title level={4}>{t(KEYS.title)}</Typography.Title>
      <ReceiptPrinterSettingsForm />
    </div>
  );
}
