import { Button, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';

/** Offers to reload onto newer code. */
export function UpdateModal({ reason, close }: { reason: 'update' | 'missing-chunk'; close(): void }) {
  const { t } = useTranslation();
  const reload = () => {
    const url = new URL(window.location.href);
    url.searchParams.set('cachebust', String(Date.now()));
    window.location.replace(url.toString());
  };
  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="update-modal">
      <Typography.Title level={5}>{t('common.new_version_available')}</Typography.Title>
      <Typography.Paragraph>
        {t(reason === 'update' ? 'common.reload_for_update' : 'common.reload_for_missing_chunk')}
      </Typography.Paragraph>
      <Button type="primary" block onClick={reload}>
        {t('common.label.refresh')}
      </Button>
      <Button block onClick={close}>
        {t('common.label.later')}
      </Button>
    </Space>
  );
}
