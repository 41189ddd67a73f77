import { moneySettings } from '../../../services/core/formats/moneySettings';
import { currentLanguage, i18next } from '../../../services/core/i18n/i18n';
import type { ReceiptTexts } from '../layouts/buildOrderReceipt';
import { PRODUCT_WEB_ADDRESS } from '../layouts/buildTestPage';

/** The texts of a receipt in `language` (the interface language when empty), loading it first. */
export async function receiptTexts(language: string): Promise<ReceiptTexts> {
  const lng = language || currentLanguage();
  await i18next.loadLanguages(lng);
  return { t: i18next.getFixedT(lng), currency: moneySettings.get().symbol, webAddress: PRODUCT_WEB_ADDRESS };
}
