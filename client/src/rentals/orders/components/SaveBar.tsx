import { Alert, Button, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import { errorBody, isConnectionError } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import type { EditorSaveResult } from '../services/OrderEditor';

const STEP_TEXT: Record<string, string> = {
  lines: 'orders.save.failed_lines',
  create: 'orders.save.failed_create',
  services: 'orders.save.failed_services',
  order: 'orders.save.failed_order',
};

/** Save button, unsaved-changes note, and what the last save could not write (with a retry). */
export function SaveBar({ dirty, saving, failure, disabled, onSave }: {
  dirty: boolean;
  saving: boolean;
  failure: EditorSaveResult | null;
  disabled: boolean;
  onSave(): void;
}) {
  const { t } = useTranslation();
  const failedStep = failure && !failure.ok && failure.step !== 'validation' && !('clash' in failure && failure.clash) ? failure : null;
  const reason = failedStep && 'error' in failedStep
    ? isConnectionError(failedStep.error) ? t('interceptors.connection_lost') : firstBodyText(errorBody(failedStep.error)) || t('common.error.generic')
    : '';
  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="order-save-bar">
      {failedStep ? (
        <Alert
          type="error"
          showIcon
          data-testid="order-save-failure"
          message={t(STEP_TEXT[failedStep.step] ?? 'common.error.generic')}
          description={reason}
          action={<Button size="small" onClick={onSave} loading={saving}>{t('orders.save.retry')}</Button>}
        />
      ) : null}
      <Button type="primary" block data-testid="order-save" loading={saving} disabled={disabled} onClick={onSave}>
        {t('common.save')}
      </Button>
      {dirty && !saving ? <span className="order-unsaved" data-testid="order-unsaved">{t('orders.save.unsaved')}</span> : null}
    </Space>
  );
}
