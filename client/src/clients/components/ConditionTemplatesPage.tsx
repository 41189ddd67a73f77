import { PlusOutlined } from '@ant-design/icons';
import { Button, Card, Form, InputNumber, Modal, Select, Table } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../shared/services/toast';
import { clientServices } from '../services/clientServices';
import { CONDITION_PERCENT, CONDITION_SPLIT, type ConditionKind, type WorkingCondition } from '../types/Client';
import { CONDITION_KINDS, conditionBody, conditionProblem, type ConditionDraft } from '../utils/conditions';
import { conditionTypeKey, conditionValueText } from './ConditionLabels';
import { ConfirmDeleteButton } from './ConfirmDeleteButton';

const CHOICE_KEYS = ['clients.conditions.choice_percent', 'clients.conditions.choice_fixed', 'clients.conditions.choice_split'];

/** Every working condition, with creating templates and deleting. */
export default function ConditionTemplatesPage() {
  const { t } = useTranslation();
  const [list, setList] = useState<WorkingCondition[]>([]);
  const [creating, setCreating] = useState(false);
  const [saving, setSaving] = useState(false);
  const [form] = Form.useForm<ConditionDraft>();
  const kind: ConditionKind = Form.useWatch('condition', form) ?? CONDITION_PERCENT;

  const load = useCallback(() => void clientServices().conditions.listConditions().then(setList, () => undefined), []);
  useEffect(load, [load]);

  const create = async () => {
    const draft = { condition: CONDITION_PERCENT, ...form.getFieldsValue(true) } as ConditionDraft;
    const problem = conditionProblem(draft);
    if (problem) {
      toast.warning(t(problem === 'split_sum' ? 'clients.conditions.split_sum' : 'clients.conditions.value_required'));
      return;
    }
    setSaving(true);
    try {
      await clientServices().conditions.post(conditionBody(draft));
      toast.success(t('clients.conditions.created'));
      setCreating(false);
      form.resetFields();
      load();
    } finally {
      setSaving(false);
    }
  };
  const link = (value: number | null) => (value === null || value === undefined ? '—' : `#${value}`);

  return (
    <Card
      title={t('clients.conditions.title')}
      data-testid="condition-templates"
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={() => setCreating(true)}>
          {t('clients.conditions.create')}
        </Button>
      }
    >
      <Table<WorkingCondition>
        rowKey="id"
        size="middle"
        pagination={false}
        dataSource={list}
        columns={[
          { key: 'id', title: 'ID', dataIndex: 'id' },
          { key: 'client', title: t('clients.conditions.client'), render: (_, row) => link(row.client) },
          { key: 'request', title: t('clients.conditions.order'), render: (_, row) => link(row.request) },
          { key: 'type', title: t('clients.conditions.type'), render: (_, row) => t(conditionTypeKey(row.condition)) },
          { key: 'value', title: t('clients.conditions.value'), render: (_, row) => conditionValueText(t, row) },
          {
            key: 'actions',
            width: 60,
            render: (_, row) => (
              <ConfirmDeleteButton question={t('clients.conditions.confirm_delete')} onConfirm={() => clientServices().conditions.delete(row.id).then(load)} />
            ),
          },
        ]}
      />
      <Modal
        open={creating}
        title={t('clients.conditions.create_title')}
        onCancel={() => setCreating(false)}
        onOk={() => void create()}
        okButtonProps={{ loading: saving }}
        okText={t('clients.actions.save')}
        cancelText={t('clients.actions.cancel')}
      >
        <Form form={form} layout="vertical" initialValues={{ condition: CONDITION_PERCENT }}>
          <Form.Item name="condition" label={t('clients.conditions.type')}>
            <Select options={CONDITION_KINDS.map((value) => ({ value, label: t(CHOICE_KEYS[value]) }))} />
          </Form.Item>
          {kind === CONDITION_SPLIT ? (
            <>
              <Form.Item name="split_client" label={t('clients.conditions.client_share')} rules={[{ required: true }]}>
                <InputNumber min={0} max={100} style={{ width: '100%' }} />
              </Form.Item>
              <Form.Item name="split_company" label={t('clients.conditions.company_share')} rules={[{ required: true }]}>
                <InputNumber min={0} max={100} style={{ width: '100%' }} />
              </Form.Item>
            </>
          ) : (
            <Form.Item name="value" label={t('clients.conditions.value')} rules={[{ required: true, message: t('clients.conditions.value_required') }]}>
              <InputNumber min={0} style={{ width: '100%' }} />
            </Form.Item>
          )}
        </Form>
      </Modal>
    </Card>
  );
}
