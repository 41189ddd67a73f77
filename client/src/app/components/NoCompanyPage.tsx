import { Collapse, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import { appSettings } from '../../services/core/config/appConfig';
import { Logo } from '../../shared/components/Logo';

/** Shown when the address names a company the service does not know. */
export function NoCompanyPage() {
  const { t } = useTranslation();
  return (
    <div className="centered-page" data-testid="no-company">
      <Space direction="vertical" align="center" size={16} style={{ maxWidth: 480, textAlign: 'center' }}>
        <Logo size={56} />
        <Typography.Title level={3}>{t('no_company.attention')}</Typography.Title>
        <Typography.Text>{t('no_company.no_company_yet')}</Typography.Text>
        <Typography.Text type="secondary">{t('no_company.create_to_start')}</Typography.Text>
        <a href={appSettings.signInPageUrl}>{t('no_company.create')}</a>
        <Collapse
          ghost
          items={[
            {
              key: 'own',
              label: t('no_company.have_company'),
              children: (
                <Space direction="vertical" style={{ textAlign: 'left' }}>
                  <Typography.Text>{t('no_company.type_address')}</Typography.Text>
                  <Typography.Text code>{t('no_company.pattern')}</Typography.Text>
                  <Typography.Text>{t('no_company.pattern_hint')}</Typography.Text>
                  <Typography.Text>
                    {t('no_company.example')}
                    <Typography.Text code>{t('no_company.example_value')}</Typography.Text>
                  </Typography.Text>
                </Space>
              ),
            },
          ]}
        />
      </Space>
    </div>
  );
}
