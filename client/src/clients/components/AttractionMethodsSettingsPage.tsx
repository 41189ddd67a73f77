import { PlusOutlined } from '@ant-design/icons';
import { Button, Card, Form, Input, Modal, Table } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import { attractionName, useClientReferences } from '../hooks/useClientReferences';
import { clientServices } from '../services/clientServices';
import type { AttractionMethod } from '../types/Client';
import { ConfirmDeleteButton } from './ConfirmDeleteButton';

/** The tenant's attraction sources; every change reloads the constants that carry them. */
export default function AttractionMethodsSettingsPage() {
  const { t } = useTranslation();
  const { attractions } = useClientReferences();
  const [editing, setEditing] = useState<Partial<AttractionMethod> | null>(null);
  const [saving, setSaving] = useState(false);
  const [form] = Form.useForm<{ name: string }>();

  const open = (source: Partial<AttractionMethod>) => {
    setEditing(source);
    form.setFieldsValue({ name: attractionName(source as AttractionMethod) });
  };
  const save = async () => {
    const values = await form.validateFields().catch(() => null);
    if (!values || saving) return;
    setSaving(true);
    try {
      const body = { name: values.name.trim() };
      if (editing?.id) await clientServices().attractions.patch(editing.id, body);
      else await clientServices().attractions.post(body);
      setEditing(null);
      core().settings.loadConstants();
    } finally {
      setSaving(false);
    }
  };

  return (
    <Card
      title={t('clients.attractions.title')}
      data-testid="attraction-settings"
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={() => open({})}>
          {t('clients.actions.add')}
        </Button>
      }
    >
      <Table<AttractionMethod>
        rowKey="id"
        pagination={false}
        dataSource={attractions}
        onRow={(source) => ({ onClick: () => open(source), style: { cursor: 'pointer' } })}
        columns={[
          { key: 'name', title: t('clients.attractions.name'), render: (_, source) => attractionName(source) },
          {
            key: 'actions',
            width: 80,
            render: (_, source) => (
              <ConfirmDeleteButton
                question={t('clients.attractions.confirm_delete')}
                label={t('clients.actions.delete')}
                onConfirm={() => clientServices().attractions.delete(source.id).then(() => core().settings.loadConstants())}
              />
            ),
          },
        ]}
      />
      <Modal
        open={editing !== null}
        title={editing?.id ? t('clients.attractions.edit_title') : t('clients.attractions.new_title')}
        onCancel={() => setEditing(null)}
        onOk={() => void save()}
        okButtonProps={{ loading: saving }}
        okText={t('clients.actions.save')}
        cancelText={t('clients.actions.cancel')}
        forceRender
      >
        <Form form={form} layout="vertical">
          <Form.Item name="name" label={t('clients.attractions.name')} rules={[{ required: true, whitespace: true }]}>
            <Input />
          </Form.Item>
        </Form>
      </Modal>
    </Card>
  );
}
