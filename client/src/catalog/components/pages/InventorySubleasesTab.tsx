import { Button, Card, DatePicker, Form, Input, Modal, Select, Space, Table, Tag } from 'antd';
import dayjs, { type Dayjs } from 'dayjs';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { core } from '../../../services/core';
import type { PagedList } from '../../../services/core/api/types/apiTypes';
import { formatDate } from '../../../services/core/formats/formatDate';
import type { StaffUser } from '../../../services/core/settings/UsersService';
import { displayName } from '../../../services/core/session/utils/displayName';
import { useObservable } from '../../../shared/hooks/useObservable';
import { toast } from '../../../shared/services/toast';
import { catalog } from '../../services/catalogServices';
import type { Sublease } from '../../types/Inventory';
import { parsePercent, subleaseErrors, type SubleaseField } from '../../utils/subleaseRules';
import { confirmAction } from '../lists/ArchiveReasonDialog';

const DAY = 'YYYY-MM-DD';
const NO_USERS: PagedList<StaffUser> = { count: 0, next: false, results: [] };

interface Fields {
  user?: number;
  percent?: string;
  start_at?: Dayjs | null;
  end_at?: Dayjs | null;
}

const day = (value?: Dayjs | null) => (value ? value.format(DAY) : '');

/** A unit's sublease periods: which partner earns which share of its revenue, and when. */
export default function InventorySubleasesTab() {
  const { t } = useTranslation();
  const unitId = Number(useParams().inventoryId);
  const users = useObservable(core().users.users$, NO_USERS);
  const [periods, setPeriods] = useState<Sublease[] | null>(null);
  const [editing, setEditing] = useState<Sublease | 'new' | null>(null);
  const [saving, setSaving] = useState(false);
  const [form] = Form.useForm<Fields>();

  const load = useCallback(() => {
    catalog().subleases.list({ inventory: unitId, pageSize: 1000 }).then(
      (page) => setPeriods(page.results),
      () => setPeriods([]),
    );
  }, [unitId]);
  useEffect(load, [load]);

  const userName = useMemo(() => {
    const byId = new Map(users.results.map((user) => [user.id, displayName(user)]));
    return (id: number) => byId.get(id) ?? `#${id}`;
  }, [users]);
  // Partners are the tenant's sublessees; a period's partner stays choosable even if no longer one.
  const partnerOptions = useMemo(() => {
    const options = users.results.filter((user) => user.is_sublease).map((user) => ({ value: user.id, label: displayName(user) }));
    if (editing && editing !== 'new' && !options.some((option) => option.value === editing.user)) options.push({ value: editing.user, label: userName(editing.user) });
    return options;
  }, [users, editing, userName]);

  const open = (period: Sublease | 'new') => {
    setEditing(period);
    form.resetFields();
    if (period !== 'new')
      form.setFieldsValue({ user: period.user, percent: String(period.percent), start_at: period.start_at ? dayjs(period.start_at) : null, end_at: period.end_at ? dayjs(period.end_at) : null });
  };

  const draftOf = (fields: Fields) => ({ user: fields.user, percent: fields.percent, start_at: day(fields.start_at), end_at: day(fields.end_at) });
  // Each field checks the dialog's rules on the whole draft, so its message follows every change.
  const rule = (field: SubleaseField) => ({
    validator: async () => {
      const error = subleaseErrors(draftOf(form.getFieldsValue()))[field];
      if (error) throw new Error(t(error));
    },
  });

  const save = async (fields: Fields) => {
    const draft = draftOf(fields);
    if (Object.keys(subleaseErrors(draft)).length) return;
    const input = { inventory: unitId, user: draft.user!, percent: parsePercent(draft.percent), start_at: draft.start_at || null, end_at: draft.end_at || null };
    setSaving(true);
    try {
      if (editing === 'new') await catalog().subleases.create(input);
      else if (editing) await catalog().subleases.update(editing.id, input);
      toast.success(t('catalog.saved'));
      setEditing(null);
      load();
    } catch {
      // The shared error handling shows the service's reason; the dialog keeps what was typed.
    } finally {
      setSaving(false);
    }
  };

  const remove = async (period: Sublease) => {
    if (!(await confirmAction(t('catalog.sublease_tab.delete_confirm'), t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    await catalog().subleases.delete(period.id);
    load();
  };

  return (
    <Card data-testid="subleases-tab" extra={<Button type="primary" onClick={() => open('new')} data-testid="sublease-add">{t('catalog.sublease_tab.add')}</Button>}>
      <Table<Sublease>
        rowKey="id"
        size="small"
        loading={periods === null}
        dataSource={periods ?? []}
        pagination={false}
        columns={[
          { title: t('catalog.sublease_tab.partner'), dataIndex: 'user', render: (id: number, period) => <Space>{userName(id)}{period.is_current && <Tag color="green">{t('catalog.sublease_tab.current')}</Tag>}</Space> },
          { title: t('catalog.sublease_tab.percent'), dataIndex: 'percent', render: (value: string | number) => `${value} %` },
          { title: t('catalog.sublease_tab.start_at'), dataIndex: 'start_at', render: (value: string | null) => (value ? formatDate(value, 'DD.MM.YYYY') : t('catalog.sublease_tab.from_beginning')) },
          { title: t('catalog.sublease_tab.end_at'), dataIndex: 'end_at', render: (value: string | null) => (value ? formatDate(value, 'DD.MM.YYYY') : t('catalog.sublease_tab.until_now')) },
          {
            key: 'actions',
            render: (_value, period) => (
              <Space>
                <Button size="small" onClick={() => open(period)}>{t('catalog.actions.edit')}</Button>
                <Button size="small" danger onClick={() => void remove(period)}>{t('catalog.actions.delete')}</Button>
              </Space>
            ),
          },
        ]}
      />
      <Modal
        open={editing !== null}
        title={t(editing === 'new' ? 'catalog.sublease_tab.add' : 'catalog.sublease_tab.edit')}
        onCancel={() => setEditing(null)}
        onOk={() => form.submit()}
        okText={t('common.save')}
        cancelText={t('catalog.actions.cancel')}
        confirmLoading={saving}
        forceRender
      >
        <Form form={form} layout="vertical" onFinish={(fields) => void save(fields)} data-testid="sublease-form">
          <Form.Item name="user" label={t('catalog.sublease_tab.partner')} required rules={[rule('user')]}>
            <Select showSearch optionFilterProp="label" options={partnerOptions} />
          </Form.Item>
          <Form.Item name="percent" label={t('catalog.sublease_tab.percent')} required rules={[rule('percent')]}>
            <Input inputMode="decimal" suffix="%" />
          </Form.Item>
          <Space wrap>
            <Form.Item name="start_at" label={t('catalog.sublease_tab.start_at')} extra={t('catalog.sublease_tab.start_hint')}>
              <DatePicker format="DD.MM.YYYY" />
            </Form.Item>
            <Form.Item name="end_at" label={t('catalog.sublease_tab.end_at')} extra={t('catalog.sublease_tab.end_hint')} dependencies={['start_at']} rules={[rule('end_at')]}>
              <DatePicker format="DD.MM.YYYY" />
            </Form.Item>
          </Space>
        </Form>
      </Modal>
    </Card>
  );
}
