import { LockOutlined } from '@ant-design/icons';
import { Empty } from 'antd';
import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../app/context/AppContext';
import { asList } from '../../services/core/api/utils/asList';

interface Counterparty {
  side?: number;
  deleted?: boolean;
  is_deleted?: boolean;
  access?: number[];
}

/** The shop is open to owners and service staff, and to users granted an own organisation. */
export function ShopAccessGuard({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const { profile, services } = useAppContext();
  const privileged = profile?.is_superuser === true || profile?.is_support === true;
  const [granted, setGranted] = useState<boolean | undefined>(privileged || undefined);
  useEffect(() => {
    if (privileged || !profile) return;
    let current = true;
    services.api
      .get('/v1/crm/counterparties/', { params: { side: 0, skip_error_handling: true } })
      .then(({ data }) =>
        (asList<Counterparty>(data) ?? []).some(
          (entry) => entry.side === 0 && !entry.deleted && !entry.is_deleted && entry.access?.includes(profile.id),
        ),
      )
      .catch(() => false)
      .then((result) => current && setGranted(result));
    return () => {
      current = false;
    };
  }, [privileged, profile, services]);
  if (privileged) return <>{children}</>;
  if (granted === undefined) return null;
  if (granted) return <>{children}</>;
  return (
    <Empty
      className="centered-page"
      image={<LockOutlined style={{ fontSize: 48 }} />}
      description={
        <>
          <h3>{t('sale.no_access.title')}</h3>
          <p>{t('sale.no_access.description')}</p>
        </>
      }
    />
  );
}
