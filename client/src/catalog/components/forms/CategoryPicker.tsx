import { PlusOutlined } from '@ant-design/icons';
import { Button, Divider, Input, Select, Space } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { catalog } from '../../services/catalogServices';

/** Categories, with a new one made in place (selected at once). */
export function CategoryPicker({ value, onChange, id }: { value?: number | null; onChange?(value: number | null): void; id?: string }) {
  const { t } = useTranslation();
  const { categories } = useCatalogLookups();
  const [name, setName] = useState('');
  const create = async () => {
    if (!name.trim()) return;
    const category = await catalog().categories.post({ name: name.trim(), comment: null });
    setName('');
    onChange?.(category.id);
  };
  return (
    <Select
      id={id}
      allowClear
      showSearch
      optionFilterProp="label"
      value={value ?? undefined}
      onChange={(next) => onChange?.(next ?? null)}
      options={categories.map((category) => ({ value: category.id, label: category.name }))}
      data-testid="category-picker"
      dropdownRender={(menu) => (
        <>
          {menu}
          <Divider style={{ margin: '8px 0' }} />
          <Space style={{ padding: '0 8px 4px' }}>
            <Input placeholder={t('catalog.category.name')} value={name} onChange={(event) => setName(event.target.value)} onKeyDown={(event) => event.stopPropagation()} data-testid="category-new-name" />
            <Button type="text" icon={<PlusOutlined />} onClick={() => void create()} data-testid="category-create">
              {t('catalog.actions.add')}
            </Button>
          </Space>
        </>
      )}
    />
  );
}
