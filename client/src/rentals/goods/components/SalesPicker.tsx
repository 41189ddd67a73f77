import { Button, Input, InputNumber, List, Modal, Space, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { catalog, InventoryGroupType, type InventoryGroup } from '../../../catalog';
import { useDebouncedValue } from '../../../catalog/hooks/useDebouncedValue';
import { formatMoney } from '../../../services/core/formats';

const SEARCH_DELAY_MS = 500;
const PAGE_SIZE = 20;
const MAX_COUNT = 1000;

/** Products for sale (not archived) with a quantity each; adding puts that many goods on the order. */
export function SalesPicker({ open, onAdd, onClose }: { open: boolean; onAdd(product: InventoryGroup, count: number): void; onClose(): void }) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const settled = useDebouncedValue(search, SEARCH_DELAY_MS);
  const [products, setProducts] = useState<InventoryGroup[]>([]);
  const [counts, setCounts] = useState<Record<number, number>>({});
  const [loading, setLoading] = useState(false);
  useEffect(() => {
    if (!open) return;
    let alive = true;
    setLoading(true);
    catalog()
      .groups.list({ type: InventoryGroupType.SELL, disabled: false, page: 1, pageSize: PAGE_SIZE, ...(settled ? { search: settled } : {}), skip_loader: true })
      .then((page) => alive && setProducts(page.results), () => alive && setProducts([]))
      .finally(() => alive && setLoading(false));
    return () => {
      alive = false;
    };
  }, [open, settled]);
  return (
    <Modal open={open} title={t('orders.goods.add')} footer={null} onCancel={onClose} destroyOnClose data-testid="sales-picker">
      <Input.Search allowClear autoFocus placeholder={t('orders.goods.search')} value={search} onChange={(event) => setSearch(event.target.value)} data-testid="sales-picker-search" />
      <List<InventoryGroup>
        loading={loading}
        dataSource={products}
        locale={{ emptyText: t('catalog.no_data') }}
        renderItem={(product) => (
          <List.Item
            key={product.id}
            actions={[
              <Space key="add" size={4}>
                <InputNumber<number>
                  size="small"
                  min={1}
                  max={MAX_COUNT}
                  precision={0}
                  style={{ width: 72 }}
                  value={counts[product.id] ?? 1}
                  onChange={(value) => setCounts((current) => ({ ...current, [product.id]: value ?? 1 }))}
                  data-testid={`sale-count-${product.id}`}
                />
                <Button size="small" type="primary" onClick={() => onAdd(product, counts[product.id] ?? 1)} data-testid={`sale-add-${product.id}`}>
                  {t('catalog.actions.add')}
                </Button>
              </Space>,
            ]}
          >
            <List.Item.Meta
              title={product.name}
              description={
                <Typography.Text type="secondary">
                  {product.unique_id ? `# ${product.unique_id} · ` : ''}
                  {product.tarifs?.[0] ? formatMoney(product.tarifs[0].price) : formatMoney(0)}
                  {typeof product.inventories_free === 'number' ? ` · ${t('orders.goods.in_stock', { count: product.inventories_free })}` : ''}
                </Typography.Text>
              }
            />
          </List.Item>
        )}
      />
    </Modal>
  );
}
