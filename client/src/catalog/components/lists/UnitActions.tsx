import { Button, Dropdown, Form, Input, Modal, Select } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../../shared/services/toast';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';
import type { WriteOffType } from '../../types/DisableRequest';
import type { InventoryGroup } from '../../types/InventoryGroup';
import { confirmAction } from './ArchiveReasonDialog';
import { showDisableRefusal } from './disableFailure';
import { validatedValues } from '../../../shared/utils/validatedValues';

/** Write-off, change of product and transfer of the selected units of a product. */
export function UnitActions({ ids, onDone }: { ids: number[]; onDone(): void }) {
  const { t } = useTranslation();
  const lookups = useCatalogLookups();
  const [writeOff, setWriteOff] = useState(false);
  const [changeProduct, setChangeProduct] = useState(false);
  const none = ids.length === 0;

  const done = () => {
    toast.success(t('catalog.saved'));
    onDone();
  };
  const transfer = async (point: { id: number; name: string }) => {
    const question = `${t('catalog.transfer.confirm')} ${point.name}?`;
    if (!(await confirmAction(question, t('catalog.actions.transfer'), t('catalog.actions.cancel')))) return;
    await catalog().inventories.transfer(ids, point.id);
    done();
  };

  return (
    <>
      <Button disabled={none} onClick={() => setWriteOff(true)} data-testid="unit-write-off">
        {t('catalog.actions.write_off')}
      </Button>
      <Button disabled={none} onClick={() => setChangeProduct(true)}>
        {t('catalog.actions.change_product')}
      </Button>
      <Dropdown
        disabled={none}
        menu={{ items: lookups.rentalPoints.map((point) => ({ key: String(point.id), label: point.name })), onClick: ({ key }) => void transfer(lookups.rentalPointById[key]) }}
      >
        <Button disabled={none}>{t('catalog.actions.transfer')}</Button>
      </Dropdown>
      {writeOff && <WriteOffDialog ids={ids} onClose={(saved) => (setWriteOff(false), saved && done())} />}
      {changeProduct && <ChangeProductDialog ids={ids} onClose={(saved) => (setChangeProduct(false), saved && done())} />}
    </>
  );
}

function WriteOffDialog({ ids, onClose }: { ids: number[]; onClose(saved: boolean): void }) {
  const { t } = useTranslation();
  const [form] = Form.useForm<{ type: WriteOffType; comment: string }>();
  const [saving, setSaving] = useState(false);
  const submit = async () => {
    const values = await validatedValues(form);
    if (!values) return;
    setSaving(true);
    try {
      await catalog().disable.writeOff(ids, values.type, values.comment.trim());
      onClose(true);
    } catch (error) {
      if (!showDisableRefusal(error, t('catalog.refusal.write_off_title'), t(ids.length > 1 ? 'catalog.refusal.several' : 'catalog.refusal.inventory_delete'))) {
        toast.error(t('catalog.error.title'), t('catalog.error.text'));
      }
      onClose(false);
    } finally {
      setSaving(false);
    }
  };
  return (
    <Modal open title={t('catalog.write_off.title')} onOk={() => void submit()} confirmLoading={saving} onCancel={() => onClose(false)} okText={t('catalog.actions.write_off')} cancelText={t('catalog.actions.cancel')}>
      <Form form={form} layout="vertical">
        <Form.Item name="type" label={t('catalog.write_off.type')} rules={[{ required: true, message: t('common.required') }]}>
          <Select
            options={[
              { value: '0', label: t('catalog.write_off.for_parts') },
              { value: '1', label: t('catalog.write_off.lost') },
            ]}
          />
        </Form.Item>
        <Form.Item name="comment" label={t('catalog.write_off.reason')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input.TextArea />
        </Form.Item>
      </Form>
    </Modal>
  );
}

function ChangeProductDialog({ ids, onClose }: { ids: number[]; onClose(saved: boolean): void }) {
  const { t } = useTranslation();
  const [options, setOptions] = useState<InventoryGroup[]>([]);
  const [target, setTarget] = useState<number>();
  const search = (text: string) => catalog().groups.list({ search: text, pageSize: 20, disabled: false, skip_loader: true }).then((page) => setOptions(page.results), () => undefined);
  const submit = async () => {
    if (target === undefined) return;
    await catalog().inventories.bulkUpdate(target, ids);
    onClose(true);
  };
  return (
    <Modal open title={t('catalog.actions.change_product')} onOk={() => void submit()} okButtonProps={{ disabled: target === undefined }} onCancel={() => onClose(false)} cancelText={t('catalog.actions.cancel')}>
      <Select
        showSearch
        filterOption={false}
        style={{ width: '100%' }}
        placeholder={t('catalog.change_product.placeholder')}
        onSearch={(text) => void search(text)}
        onFocus={() => void search('')}
        value={target}
        onChange={setTarget}
        options={options.map((group) => ({ value: group.id, label: group.name }))}
      />
    </Modal>
  );
}
