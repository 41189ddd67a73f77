import { Avatar, Button, Input, InputNumber, Space, Table, Typography } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { InventoryGroup } from '../../../catalog';
import { errorBody } from '../../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../../services/core/api/utils/firstBodyText';
import { toast } from '../../../shared/services/toast';
import { usePickerPages } from '../hooks/usePickerPages';
import type { GroupQuery, OrderGroupsResource } from '../services/OrderGroupsResource';

const MAX_COUNT = 500;

/** The catalogue picker's products: each with its unit count and a quantity to add. */
export function GroupPickerList({ query, resource, onAdd }: {
  query: Omit<GroupQuery, 'search' | 'page'>;
  resource: Pick<OrderGroupsResource, 'searchGroups'>;
  /** Adds `count` lines of the product; answers how many were added. */
  onAdd(group: InventoryGroup, count: number): Promise<number>;
}) {
  const { t } = useTranslation();
  const list = usePickerPages((search, page) => resource.searchGroups({ ...query, search, page }), [resource, query.filterKey, query.rentalPoint, query.startAt, query.endAt]);
  const [counts, setCounts] = useState<Record<number, number>>({});
  const [adding, setAdding] = useState<number | null>(null);

  const add = async (group: InventoryGroup) => {
    setAdding(group.id);
    try {
      const added = await onAdd(group, counts[group.id] ?? 1);
      if (added) toast.success(t('orders.inventories.group_added', { count: added, name: group.name }));
    } catch (error) {
      toast.error(firstBodyText(errorBody(error)) || t('common.error.generic'));
    } finally {
      setAdding(null);
    }
  };

  return (
    <>
      <Input.Search
        data-testid="group-picker-search"
        allowClear
        placeholder={t('orders.inventories.search')}
        onChange={(event) => list.setSearch(event.target.value)}
      />
      <Table<InventoryGroup>
        data-testid="group-picker"
        rowKey="id"
        size="small"
        loading={list.loading}
        dataSource={list.rows}
        pagination={{ current: list.page, pageSize: 20, total: list.total, onChange: list.setPage, showSizeChanger: false }}
        columns={[
          {
            key: 'name',
            title: t('orders.inventories.name'),
            render: (_, group) => (
              <Space>
                <Avatar shape="square" size={32} src={group.image || undefined}>{group.name?.slice(0, 1)}</Avatar>
                <span data-testid="group-picker-name">{group.name}</span>
                {group.unique_id ? <Typography.Text type="secondary"># {group.unique_id}</Typography.Text> : null}
              </Space>
            ),
          },
          {
            key: 'count',
            title: t('orders.inventories.units_count'),
            align: 'right',
            // Free in the order's period (as the service counts them) out of all the product's units.
            render: (_, group) => <span data-testid={`group-picker-free-${group.id}`}>{group.inventories_free ?? '—'} / {group.inventories_count ?? '—'}</span>,
          },
          {
            key: 'add',
            width: 200,
            render: (_, group) => (
              <Space size={4}>
                <InputNumber
                  size="small"
                  min={1}
                  max={MAX_COUNT}
                  precision={0}
                  style={{ width: 72 }}
                  value={counts[group.id] ?? 1}
                  onChange={(value) => setCounts((known) => ({ ...known, [group.id]: Math.max(1, Math.min(MAX_COUNT, Math.floor(Number(value) || 1))) }))}
                  data-testid={`group-count-${group.id}`}
                />
                <Button size="small" type="primary" data-testid={`group-add-${group.id}`} loading={adding === group.id} disabled={adding !== null} onClick={() => void add(group)}>
                  {t('common.add')}
                </Button>
              </Space>
            ),
          },
        ]}
      />
    </>
  );
}
