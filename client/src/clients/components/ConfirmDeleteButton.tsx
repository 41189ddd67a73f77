import { DeleteOutlined } from '@ant-design/icons';
import { Button, Popconfirm } from 'antd';
import { useTranslation } from 'react-i18next';

/** A small delete button that asks first; clicks do not reach the row under it. */
export function ConfirmDeleteButton({ question, onConfirm, label }: { question: string; onConfirm(): Promise<unknown> | void; label?: string }) {
  const { t } = useTranslation();
  return (
    <span onClick={(event) => event.stopPropagation()}>
      <Popconfirm title={question} onConfirm={() => onConfirm()} okText={t('clients.actions.delete')} cancelText={t('clients.actions.cancel')}>
        <Button size="small" danger icon={label ? undefined : <DeleteOutlined />} aria-label={t('clients.actions.delete')}>
          {label}
        </Button>
      </Popconfirm>
    </span>
  );
}
