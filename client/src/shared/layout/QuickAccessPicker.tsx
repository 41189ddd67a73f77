import { PushpinFilled, PushpinOutlined } from '@ant-design/icons';
import { Button, Card, List } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { toast } from '../services/toast';
import { PINNED_STORAGE_KEYS } from './constants/pinnedStorageKeys';
import { useMenuSections } from './hooks/useMenuSections';
import { MenuIcon } from './MenuIcon';
import { pinQuickAccess } from './utils/pinQuickAccess';

/** Chooses the menu item that the bottom bar keeps at hand. */
export default function QuickAccessPicker() {
  const { t } = useTranslation();
  const { profile, services } = useAppContext();
  const items = useMenuSections().flatMap((section) => section.items);
  const [pinned, setPinned] = useState(() => profile?.ui_settings?.pinned_nav || localStorage.getItem(PINNED_STORAGE_KEYS.key));
  const label = (key: string) => (key.includes('.') ? t(key) : key);

  const pin = async (key: string) => {
    setPinned(key);
    if (!(await pinQuickAccess(key, localStorage, (settings) => services.auth.saveUiSettings(settings)))) {
      toast.error(t('common.setting.save_failed'));
    }
  };

  return (
    <Card title={t('mobile_menu.quick_access')} data-testid="quick-access">
      <List
        dataSource={items}
        renderItem={(item) => (
          <List.Item
            actions={[
              <Button
                key="pin"
                type="text"
                icon={item.key === pinned ? <PushpinFilled /> : <PushpinOutlined />}
                aria-label={t('mobile_menu.pin')}
                aria-pressed={item.key === pinned}
                data-testid={`pin-${item.key}`}
                onClick={() => void pin(item.key)}
              />,
            ]}
          >
            <Link to={item.path}>
              <MenuIcon name={item.icon} /> {label(item.label)}
            </Link>
          </List.Item>
        )}
      />
    </Card>
  );
}
