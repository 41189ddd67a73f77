import { BorderOutlined, CloseOutlined, MinusOutlined } from '@ant-design/icons';
import { Button } from 'antd';
import { useTranslation } from 'react-i18next';
import { appWindow } from '../appWindow';

export const isMac = typeof navigator !== 'undefined' && /Mac/.test(navigator.platform);

/** Minimise, maximise (toggles) and close: the frameless window's own buttons; macOS keeps the system's. */
export function WindowButtons() {
  const { t } = useTranslation();
  if (isMac) return null;
  return (
    <div className="tab-bar-window">
      <Button type="text" size="small" icon={<MinusOutlined />} onClick={() => void appWindow.minimize()} aria-label={t('tab_bar.minimize')} data-testid="window-minimize" />
      <Button type="text" size="small" icon={<BorderOutlined />} onClick={() => void appWindow.toggleMaximize()} aria-label={t('tab_bar.maximize')} data-testid="window-maximize" />
      <Button type="text" size="small" icon={<CloseOutlined />} onClick={() => void appWindow.close()} aria-label={t('tab_bar.close_window')} data-testid="window-close" danger />
    </div>
  );
}
