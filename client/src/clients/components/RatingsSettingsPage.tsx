import { PlusOutlined } from '@ant-design/icons';
import { Badge, Button, Card, Checkbox, ColorPicker, Form, Input, InputNumber, Modal, Space, Table } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../services/core';
import { clientServices } from '../services/clientServices';
import type { Rating } from '../types/Client';
import { ratingColour } from '../utils/badgeColours';
import { ConfirmDeleteButton } from './ConfirmDeleteButton';

const PAGE_SIZE = 100;

/** The tenant's client ratings: colour, blacklist mark and automatic thresholds. */
export default function RatingsSettingsPage() {
  const { t } = useTranslation();
  const [ratings, setRatings] = useState<Rating[]>([]);
  const [editing, setEditing] = useState<Partial<Rating> | null>(null);
  const [saving, setSaving] = useState(false);
  const [form] = Form.useForm();

  const load = useCallback(() => void clientServices().ratings.list({ page: 1, pageSize: PAGE_SIZE }).then((page) => setRatings(page.results ?? []), () => undefined), []);
  useEffect(load, [load]);
  // The constants carry the ratings: reload them once the screen is left.
  useEffect(() => () => core().settings.loadConstants(), []);

  const open = (rating: Partial<Rating>) => {
    setEditing(rating);
    form.resetFields();
    form.setFieldsValue({ blacklist: false, ...rating, code: ratingColour(rating.code ?? rating.color ?? '#1677ff') });
  };
  const save = async () => {
    const values = await form.validateFields().catch(() => null);
    if (!values || saving) return;
    const colour = values.code;
    const body = {
      ...values,
      code: typeof colour === 'string' ? colour : colour?.toHexString?.() ?? '#1677ff',
      comment: values.comment || null,
      request_count: values.request_count ?? null,
      request_amount: values.request_amount ?? null,
      debt_limit: values.debt_limit ?? null,
    };
    setSaving(true);
    try {
      if (editing?.id) await clientServices().ratings.patch(editing.id, body);
      else await clientServices().ratings.post(body);
      setEditing(null);
      load();
    } finally {
      setSaving(false);
    }
  };

  return (
    <Card
      title={t('clients.ratings.title')}
      data-testid="ratings-settings"
      extra={
        <Button type="primary" icon={<PlusOutlined />} onClick={() => open({})}>
          {t('clients.actions.add')}
        </Button>
      }
    >
      <Table<Rating>
        rowKey="id"
        pagination={false}
        dataSource={ratings}
        onRow={(rating) => ({ onClick: () => open(rating), style: { cursor: 'pointer' } })}
        columns={[
          { key: 'name', title: t('clients.ratings.name'), dataIndex: 'name' },
          { key: 'colour', title: t('clients.ratings.colour'), render: (_, rating) => <Badge color={ratingColour(rating.code ?? rating.color)} /> },
          { key: 'blacklist', title: t('clients.ratings.blacklist_column'), render: (_, rating) => (rating.blacklist ? '✓' : '') },
          {
            key: 'actions',
            width: 80,
            render: (_, rating) => (
              <ConfirmDeleteButton
                question={t('clients.ratings.confirm_delete')}
                label={t('clients.actions.delete')}
                onConfirm={() => clientServices().ratings.delete(rating.id).then(load)}
              />
            ),
          },
        ]}
      />
      <Modal
        open={editing !== null}
        title={editing?.id ? t('clients.ratings.edit_title') : t('clients.ratings.new_title')}
        onCancel={() => setEditing(null)}
        onOk={() => void save()}
        okButtonProps={{ loading: saving }}
        okText={t('clients.actions.save')}
        cancelText={t('clients.actions.cancel')}
      >
        <Form form={form} layout="vertical">
          <Form.Item name="name" label={t('clients.ratings.name')} rules={[{ required: true, whitespace: true }]}>
            <Input />
          </Form.Item>
          <Form.Item name="code" label={t('clients.ratings.colour')} rules={[{ required: true }]}>
            <ColorPicker />
          </Form.Item>
          <Form.Item name="blacklist" valuePropName="checked">
            <Checkbox>{t('clients.ratings.blacklist')}</Checkbox>
          </Form.Item>
          <Space wrap>
            <Form.Item name="request_count" label={t('clients.ratings.request_count')}>
              <InputNumber min={0} precision={0} />
            </Form.Item>
            <Form.Item name="request_amount" label={t('clients.ratings.request_amount')}>
              <InputNumber min={0} />
            </Form.Item>
            <Form.Item name="debt_limit" label={t('clients.ratings.debt_limit')}>
              <InputNumber min={0} />
            </Form.Item>
          </Space>
        </Form>
      </Modal>
    </Card>
  );
}
