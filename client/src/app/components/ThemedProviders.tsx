import { App as AntApp, ConfigProvider, theme as antTheme } from 'antd';
import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import { antdLocale } from '../../services/core/i18n/antdLocale';
import { APP_THEME_TOKEN } from '../utils/appTheme';

/** Interface components in the current theme and language. */
export function ThemedProviders({ children }: { children: ReactNode }) {
  const { i18n } = useTranslation();
  const themeService = core().theme;
  const [resolved, setResolved] = useState(themeService.resolved);
  useEffect(() => themeService.subscribe((state) => setResolved(state.resolved)), [themeService]);
  return (
    <ConfigProvider
      locale={antdLocale(i18n.language)}
      theme={{
        algorithm: resolved === 'dark' ? antTheme.darkAlgorithm : antTheme.defaultAlgorithm,
        token: APP_THEME_TOKEN,
      }}
    >
      <AntApp>{children}</AntApp>
    </ConfigProvider>
  );
}
