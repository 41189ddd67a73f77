import { Button, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { useRouteError } from 'react-router-dom';
import { appSettings } from '../../services/core/config/appConfig';

/** What a screen that failed to draw leaves in its place; the rest of the shell stays usable. */
export function RouteErrorPage() {
  const { t } = useTranslation();
  const error = useRouteError() as Error | undefined;
  return (
    <div className="centered-page" data-testid="route-error">
      <Space direction="vertical" align="center" size={12} style={{ maxWidth: 640 }}>
        <Typography.Title level={3}>{t('route_error.title')}</Typography.Title>
        <Typography.Text type="secondary" style={{ fontSize: 12 }}>
          {error?.name} {error?.message}
        </Typography.Text>
        {error?.stack && <pre className="route-error-stack">{error.stack}</pre>}
        <Typography.Text style={{ fontSize: 32 }}>{'\\(o_o)/'}</Typography.Text>
        <Button type="primary" onClick={() => window.location.reload()}>
          {t('route_error.reload')}
        </Button>
        {appSettings.supportUrl && (
          <a href={appSettings.supportUrl} target="_blank" rel="noreferrer">
            {t('route_error.support')}
          </a>
        )}
      </Space>
    </div>
  );
}
