import { Button, Input, Space } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../services/toast';
import type { StoredLink } from '../types/attachmentTypes';
import { isValidLink } from '../utils/linkRule';

interface Props {
  initial?: StoredLink;
  onSave(link: { name: string; link: string }): Promise<unknown>;
  onDone?(): void;
}

/** Name and address of a web link; the address must look like one. */
export function LinkForm({ initial, onSave, onDone }: Props) {
  const { t } = useTranslation();
  const [name, setName] = useState(initial?.name ?? '');
  const [link, setLink] = useState(initial?.link ?? '');
  const [saving, setSaving] = useState(false);
  const save = async () => {
    if (!isValidLink(link)) {
      toast.error(t('media.links.error'));
      return;
    }
    setSaving(true);
    try {
      await onSave({ name: name.trim(), link: link.trim() });
      setName('');
      setLink('');
      onDone?.();
    } catch {
      // The API client has reported it; what was typed stays.
    } finally {
      setSaving(false);
    }
  };
  return (
    <Space.Compact style={{ width: '100%' }} data-testid="attachments-link-form">
      <Input placeholder={t('media.links.name')} value={name} onChange={(event) => setName(event.target.value)} style={{ width: '35%' }} />
      <Input placeholder={t('media.links.link')} value={link} onChange={(event) => setLink(event.target.value)} onPressEnter={save} />
      <Button type="primary" loading={saving} onClick={save}>
        {t(initial ? 'media.links.save' : 'media.links.add')}
      </Button>
    </Space.Compact>
  );
}
