import { CheckOutlined } from '@ant-design/icons';
import { Empty, Input, List, Spin, Typography } from 'antd';
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import type { Tenant } from '../../services/core/session/types/sessionTypes';
import { useTenantSearch } from '../hooks/useTenantSearch';
import { TenantAvatar } from './TenantAvatar';

interface Props {
  currentId?: number | string | null;
  onPick(tenant: Tenant): void;
}

/** Searchable list of every tenant (service staff). */
export function TenantPicker({ currentId, onPick }: Props) {
  const { t } = useTranslation();
  const { search, setSearch, query, items, loading, loadMore } = useTenantSearch();
  const listRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    listRef.current?.scrollTo?.({ top: 0 });
  }, [query]);

  const onScroll = () => {
    const box = listRef.current;
    if (box && box.scrollHeight - box.scrollTop - box.clientHeight <= 80) loadMore();
  };

  return (
    <div className="tenant-picker">
      <Input.Search
        allowClear
        value={search}
        placeholder={t('tenant_picker.search')}
        onChange={(event) => setSearch(event.target.value)}
      />
      <div ref={listRef} onScroll={onScroll} className="tenant-picker-list">
        {!loading && items.length === 0 ? (
          <Empty description={t('tenant_picker.empty')} />
        ) : (
          <List
            dataSource={items}
            renderItem={(tenant) => (
              <List.Item className="tenant-picker-row" onClick={() => onPick(tenant)} style={{ cursor: 'pointer' }}>
                <List.Item.Meta
                  avatar={<TenantAvatar tenant={tenant} />}
                  title={tenant.name}
                  description={<Typography.Text type="secondary">#{tenant.id}</Typography.Text>}
                />
                {String(tenant.id) === String(currentId) && <CheckOutlined />}
              </List.Item>
            )}
          />
        )}
        {loading && <Spin style={{ display: 'block', margin: 12 }} />}
      </div>
    </div>
  );
}
