import { LockOutlined } from '@ant-design/icons';
import { Button, Empty, Result } from 'antd';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { useStocktakingAccess } from '../hooks/useStocktakingAccess';

/** Draws stock-taking only with its module connected and the user's permission. */
export function StocktakingGuard({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const navigate = useAppNavigate();
  const { ready, connected, permitted } = useStocktakingAccess();
  if (!ready) return null;
  if (!connected)
    return (
      <Result
        data-testid="stocktaking-unavailable"
        title={t('inventorization.guard.not_connected')}
        extra={<Button type="primary" onClick={() => navigate('/integrations/inventorization')}>{t('inventorization.guard.connect')}</Button>}
      />
    );
  if (!permitted) return <Empty data-testid="stocktaking-unavailable" image={<LockOutlined style={{ fontSize: 48 }} />} description={t('inventorization.guard.no_access')} />;
  return <>{children}</>;
}
