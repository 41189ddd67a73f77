import { Result } from 'antd';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router-dom';
import { titleFor } from '../../routers/titles/titleFor';

/** Stands in for a screen that is not built yet, so every address still leads somewhere. */
export default function ScreenPlaceholder() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  return (
    <div className="screen-placeholder" data-testid="screen-placeholder">
      <Result status="info" title={titleFor(pathname)} subTitle={t('common.not_built_yet')} />
    </div>
  );
}
