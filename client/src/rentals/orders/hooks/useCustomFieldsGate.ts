import { useCallback, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { toast } from '../../../shared/services/toast';
import { playErrorSound } from '../utils/errorSound';
import { missingCustomFields } from '../utils/orderCustomFields';

/**
 * Stops a save while required custom order fields are empty: a beep, the toast, and the list of
 * the failed fields for the side sheet (cleared by the next save that passes).
 */
export function useCustomFieldsGate(definitions: CustomFieldDefinition[]) {
  const { t } = useTranslation();
  const [failed, setFailed] = useState<CustomFieldDefinition[]>([]);
  const check = useCallback((extra: Record<string, unknown> | null | undefined): boolean => {
    const missing = missingCustomFields(definitions, extra);
    setFailed(missing);
    if (missing.length) {
      playErrorSound();
      toast.error(t('errors.all_inputs'));
    }
    return missing.length === 0;
  }, [definitions, t]);
  const close = useCallback(() => setFailed([]), []);
  return useMemo(() => ({ failed, check, close }), [failed, check, close]);
}
