import { Form, Input, Modal } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PhoneInput } from '../../../shared/inputs/PhoneInput';
import type { Agent, AgentFields } from '../types/Agent';

/** A new agent: name (required), phone and comment; the created agent is handed back. */
export function AgentCreateModal({ open, initialName, onCreate, onClose }: {
  open: boolean;
  initialName: string;
  onCreate(fields: AgentFields): Promise<Agent>;
  onClose(created?: Agent): void;
}) {
  const { t } = useTranslation();
  const [form] = Form.useForm<AgentFields>();
  const [saving, setSaving] = useState(false);
  const submit = async () => {
    const values = await form.validateFields();
    setSaving(true);
    try {
      const created = await onCreate({ name: values.name.trim(), phone: values.phone || null, comment: values.comment?.trim() || null });
      form.resetFields();
      onClose(created);
    } catch {
      // The service's message is shown; the form keeps what was typed.
    } finally {
      setSaving(false);
    }
  };
  return (
    <Modal
      open={open}
      destroyOnClose
      title={t('orders.agent.add')}
      okText={t('common.save')}
      cancelText={t('common.cancel')}
      confirmLoading={saving}
      onOk={() => void submit()}
      onCancel={() => onClose()}
      okButtonProps={{ 'data-testid': 'agent-create-save' } as never}
    >
      <Form form={form} layout="vertical" initialValues={{ name: initialName }} preserve={false}>
        <Form.Item name="name" label={t('orders.agent.name')} rules={[{ required: true, whitespace: true, message: t('errors.all_inputs') }]}>
          <Input data-testid="agent-create-name" maxLength={255} />
        </Form.Item>
        <Form.Item name="phone" label={t('orders.agent.phone')}>
          <PhoneInput />
        </Form.Item>
        <Form.Item name="comment" label={t('orders.agent.comment')}>
          <Input.TextArea rows={2} maxLength={1000} />
        </Form.Item>
      </Form>
    </Modal>
  );
}
