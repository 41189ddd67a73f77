import { BgColorsOutlined } from '@ant-design/icons';
import { Button, Dropdown } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import type { ThemePreference } from '../../services/core/theme/ThemeService';

/** Light, dark or system. */
export function ThemeMenu() {
  const { t } = useTranslation();
  const theme = core().theme;
  const [preference, setPreference] = useState(theme.preference);
  useEffect(() => theme.subscribe((state) => setPreference(state.preference)), [theme]);
  const items = (['light', 'dark', 'system'] as ThemePreference[]).map((key) => ({
    key,
    label: t(`profile.theme.${key}`),
  }));
  return (
    <Dropdown
      menu={{ items, selectable: true, selectedKeys: [preference], onClick: ({ key }) => theme.setTheme(key as ThemePreference) }}
    >
      <Button icon={<BgColorsOutlined />} aria-label={t('profile.theme.title')}>
        {t('profile.theme.title')}
      </Button>
    </Dropdown>
  );
}
