import { Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';

export function NotFoundPage() {
  const { t } = useTranslation();
  return (
    <div className="centered-page" data-testid="not-found">
      <Space direction="vertical" align="center">
        <Typography.Title>404</Typography.Title>
        <Typography.Title level={4}>{t('common.not_found')}</Typography.Title>
        <Typography.Text type="secondary">{t('common.not_found_description')}</Typography.Text>
        <Link to="/">{t('common.return')}</Link>
      </Space>
    </div>
  );
}
