import { Segmented } from 'antd';
import { useTranslation } from 'react-i18next';

export const PHONE_TABS = ['info', 'rent', 'documents', 'payment'] as const;
export type PhoneTab = (typeof PHONE_TABS)[number];

export const isPhoneTab = (value: string): value is PhoneTab => (PHONE_TABS as readonly string[]).includes(value);

/** The four parts of an order on a phone, each a sub-route of the order. */
export function OrderPhoneTabs({ active, onOpen }: { active: PhoneTab; onOpen: (tab: PhoneTab) => void }) {
  const { t } = useTranslation();
  return (
    <Segmented
      block
      data-testid="order-phone-tabs"
      value={active}
      onChange={(value) => onOpen(value as PhoneTab)}
      options={PHONE_TABS.map((tab) => ({ value: tab, label: <span data-testid={`order-phone-tab-${tab}`}>{t(`orders.mobile_tabs.${tab}`)}</span> }))}
    />
  );
}
