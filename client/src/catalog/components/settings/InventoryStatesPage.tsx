import { PlusOutlined } from '@ant-design/icons';
import { Button, Card, ColorPicker, Form, Input, Modal, Space, Switch, Table } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { catalog } from '../../services/catalogServices';
import type { InventoryState } from '../../types/InventoryState';
import { confirmAction } from '../lists/ArchiveReasonDialog';
import '../../catalog.css';
import { validatedValues } from '../../../shared/utils/validatedValues';

/** The tenant's unit conditions. */
export default function InventoryStatesPage() {
  const { t } = useTranslation();
  const [states, setStates] = useState<InventoryState[]>([]);
  const [editing, setEditing] = useState<InventoryState | 'new' | null>(null);
  const load = useCallback(() => catalog().states.all().then(setStates, () => undefined), []);
  useEffect(() => {
    void load();
    return () => core().settings.loadConstants();
  }, [load]);
  const remove = async (state: InventoryState) => {
    if (!(await confirmAction(t('catalog.delete.confirm'), t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    await catalog().states.delete(state.id);
    void load();
  };
  return (
    <Card title={t('catalog.state.title')} extra={<Button type="primary" icon={<PlusOutlined />} onClick={() => setEditing('new')} data-testid="state-add">{t('catalog.actions.add')}</Button>} data-testid="states-page">
      <Table<InventoryState>
        rowKey="id"
        dataSource={states}
        pagination={false}
        columns={[
          { key: 'name', title: t('catalog.state.name'), dataIndex: 'name' },
          { key: 'comment', title: t('catalog.state.comment'), render: (_, state) => <span style={{ whiteSpace: 'pre-line' }}>{state.comment}</span> },
          { key: 'disable', title: t('catalog.state.not_for_rent'), render: (_, state) => <span style={{ display: 'inline-block', width: 12, height: 12, borderRadius: 6, border: '2px solid #999', background: state.disable ? '#999' : 'transparent' }} /> },
          { key: 'color', title: t('catalog.state.color'), render: (_, state) => <span className="schedule-state-dot" style={{ background: state.color }} /> },
          {
            key: 'actions',
            render: (_, state) => (
              <Space>
                <Button size="small" onClick={() => setEditing(state)}>{t('catalog.actions.edit')}</Button>
                <Button size="small" danger onClick={() => void remove(state)}>{t('catalog.actions.delete')}</Button>
              </Space>
            ),
          },
        ]}
      />
      {editing && <StateDialog state={editing === 'new' ? null : editing} onClose={(saved) => (setEditing(null), saved && void load())} />}
    </Card>
  );
}

function StateDialog({ state, onClose }: { state: InventoryState | null; onClose(saved: boolean): void }) {
  const { t } = useTranslation();
  const [form] = Form.useForm();
  const submit = async () => {
    const values = await validatedValues(form);
    if (!values) return;
    const color = typeof values.color === 'string' ? values.color : values.color?.toHexString?.();
    const body = { ...values, color };
    try {
      if (state) await catalog().states.patch(state.id, body, { params: { skip_error_handling: true } });
      else await catalog().states.post(body, { params: { skip_error_handling: true } });
      onClose(true);
    } catch {
      Modal.error({ title: t('catalog.error.title'), content: t('catalog.error.text') });
    }
  };
  return (
    <Modal open title={state ? t('catalog.state.edit_title') : t('catalog.state.new_title')} onOk={() => void submit()} onCancel={() => onClose(false)} okText={t('common.save')} cancelText={t('catalog.actions.cancel')}>
      <Form form={form} layout="vertical" initialValues={{ disable: state?.disable ?? false, name: state?.name ?? '', color: state?.color ?? '#000000', comment: state?.comment ?? '' }}>
        <Form.Item name="disable" label={t('catalog.state.not_for_rent')} valuePropName="checked">
          <Switch />
        </Form.Item>
        <Form.Item name="name" label={t('catalog.state.name')} rules={[{ required: true, whitespace: true, message: t('common.required') }]}>
          <Input />
        </Form.Item>
        <Form.Item name="color" label={t('catalog.state.color')} rules={[{ required: true, message: t('common.required') }]}>
          <ColorPicker format="hex" disabledAlpha />
        </Form.Item>
        <Form.Item name="comment" label={t('catalog.state.comment')}>
          <Input.TextArea />
        </Form.Item>
      </Form>
    </Modal>
  );
}
