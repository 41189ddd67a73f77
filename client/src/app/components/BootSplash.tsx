import { Button, Space, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Logo } from '../../shared/components/Logo';

const STALL_MS = 20_000;
const FADE_MS = 1000;

interface Props {
  ready: boolean;
  onSignOut(): void;
}

/** The animated logo shown until the application is ready; after 20 s it offers a way out. */
export function BootSplash({ ready, onSignOut }: Props) {
  const { t } = useTranslation();
  const [stalled, setStalled] = useState(false);
  const [gone, setGone] = useState(ready);

  useEffect(() => {
    if (ready) {
      const timer = setTimeout(() => setGone(true), FADE_MS);
      return () => clearTimeout(timer);
    }
    setGone(false);
    setStalled(false);
    const timer = setTimeout(() => setStalled(true), STALL_MS);
    return () => clearTimeout(timer);
  }, [ready]);

  if (gone) return null;
  return (
    <div className={`boot-splash${ready ? ' boot-splash-hidden' : ''}`} data-testid="boot-splash">
      <div className="boot-splash-logo">
        <Logo size={72} />
      </div>
      {stalled && !ready && (
        <Space direction="vertical" align="center" size={12} className="boot-splash-stalled">
          <Typography.Text>{t('boot.load_failed')}</Typography.Text>
          <Space>
            <Button type="primary" onClick={() => window.location.reload()}>
              {t('boot.retry')}
            </Button>
            <Button onClick={onSignOut}>{t('boot.logout')}</Button>
          </Space>
        </Space>
      )}
    </div>
  );
}
