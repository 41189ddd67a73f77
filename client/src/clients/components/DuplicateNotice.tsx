import { Alert, Button } from 'antd';
import { useTranslation } from 'react-i18next';

/** An advisory notice: a similar client exists (saving is not blocked). */
export function DuplicateNotice({ text, onOpen }: { text: string; onOpen(): void }) {
  const { t } = useTranslation();
  return (
    <Alert
      type="warning"
      showIcon
      message={text}
      style={{ marginBottom: 12 }}
      data-testid="client-duplicate"
      action={
        <Button size="small" onClick={onOpen}>
          {t('clients.form.open_existing')}
        </Button>
      }
    />
  );
}
