import { Card, Radio, Space, Typography } from 'antd';
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { applyLanguage, normalizeLanguage, type Language } from '../../services/core/i18n/i18n';
import { toast } from '../../shared/services/toast';
import { useAppContext } from '../context/AppContext';

const CHOICES: { value: Language; label: string; sublabel: string }[] = [
  { value: 'ru', label: 'Русский', sublabel: 'Russian' },
  { value: 'en', label: 'English', sublabel: 'English' },
];

/** The interface language: switches at once, then saves it with the profile and the tenant. */
export default function LanguagePage() {
  const { t, i18n } = useTranslation();
  const { services } = useAppContext();
  const saving = useRef(false);
  const [busy, setBusy] = useState(false);
  const current = normalizeLanguage(i18n.language) ?? 'ru';

  const choose = async (language: Language) => {
    if (saving.current || language === current) return;
    saving.current = true;
    setBusy(true);
    const previous = current;
    await applyLanguage(language);
    try {
      if (!(await services.auth.saveUiSettings({ language }))) throw new Error('not saved');
      await services.settings.save({ language }, true).catch(() => undefined);
    } catch {
      await applyLanguage(previous);
      toast.error(t('common.setting.save_failed'));
    } finally {
      saving.current = false;
      setBusy(false);
    }
  };

  return (
    <Card className="language-page" data-testid="language-page" title={t('profile.language.title')}>
      <Radio.Group value={current} disabled={busy} onChange={(event) => void choose(event.target.value)}>
        <Space direction="vertical">
          {CHOICES.map((choice) => (
            <Radio key={choice.value} value={choice.value} data-testid={`language-${choice.value}`}>
              {choice.label} <Typography.Text type="secondary">{choice.sublabel}</Typography.Text>
            </Radio>
          ))}
        </Space>
      </Radio.Group>
    </Card>
  );
}
