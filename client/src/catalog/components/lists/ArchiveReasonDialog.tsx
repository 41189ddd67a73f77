import { Input, Modal } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';

/** Asks for an optional archive reason; resolves with it, or null when cancelled. */
export function askArchiveReason(t: (key: string) => string): Promise<string | null> {
  return new Promise((resolve) => {
    let reason = '';
    Modal.confirm({
      title: t('catalog.archive.reason_title'),
      content: <ReasonInput onChange={(value) => (reason = value)} />,
      okText: t('catalog.actions.archive'),
      cancelText: t('catalog.actions.cancel'),
      onOk: () => resolve(reason.trim()),
      onCancel: () => resolve(null),
    });
  });
}

function ReasonInput({ onChange }: { onChange(value: string): void }) {
  const { t } = useTranslation();
  const [value, setValue] = useState('');
  return (
    <Input.TextArea
      autoFocus
      value={value}
      placeholder={t('catalog.archive.reason_placeholder')}
      onChange={(event) => {
        setValue(event.target.value);
        onChange(event.target.value);
      }}
    />
  );
}

/** Resolves true when the user confirms. */
export function confirmAction(title: string, okText: string, cancelText: string, danger = false): Promise<boolean> {
  return new Promise((resolve) => {
    Modal.confirm({ title, okText, cancelText, okButtonProps: { danger }, onOk: () => resolve(true), onCancel: () => resolve(false) });
  });
}
