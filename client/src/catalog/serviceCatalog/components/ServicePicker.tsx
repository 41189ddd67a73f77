import { Input, List, Modal, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { useDebouncedValue } from '../../hooks/useDebouncedValue';
import { useTariffWords } from '../hooks/useTariffWords';
import { serviceCatalog } from '../services/ServiceCatalogResource';
import type { Service } from '../types/Service';
import { catalogTariffLabel } from '../utils/tariffLabels';

const SEARCH_DELAY_MS = 500;
const PAGE_SIZE = 20;

/** The service list as a picker: search by name, one click adds the service. */
export function ServicePicker({ open, onAdd, onClose }: { open: boolean; onAdd(service: Service): void; onClose(): void }) {
  const { t } = useTranslation();
  const { words, periodNames } = useTariffWords();
  const [search, setSearch] = useState('');
  const settled = useDebouncedValue(search, SEARCH_DELAY_MS);
  const [services, setServices] = useState<Service[]>([]);
  const [loading, setLoading] = useState(false);
  useEffect(() => {
    if (!open) return;
    let alive = true;
    setLoading(true);
    serviceCatalog()
      .list({ page: 1, pageSize: PAGE_SIZE, ...(settled ? { search: settled } : {}), skip_loader: true })
      .then((page) => alive && setServices(page.results), () => alive && setServices([]))
      .finally(() => alive && setLoading(false));
    return () => {
      alive = false;
    };
  }, [open, settled]);
  return (
    <Modal open={open} title={t('orders.service.add')} footer={null} onCancel={onClose} destroyOnClose data-testid="service-picker">
      <Input.Search allowClear autoFocus placeholder={t('catalog.service.search')} value={search} onChange={(event) => setSearch(event.target.value)} data-testid="service-picker-search" />
      <List<Service>
        loading={loading}
        dataSource={services}
        locale={{ emptyText: t('catalog.no_data') }}
        renderItem={(service) => (
          <List.Item
            key={service.id}
            style={{ cursor: 'pointer' }}
            onClick={() => onAdd(service)}
            data-testid={`service-pick-${service.id}`}
          >
            <List.Item.Meta
              title={service.name}
              description={(service.tarifs ?? []).map((tariff) => (
                <Typography.Text key={tariff.id} type="secondary" style={{ marginRight: 12 }}>
                  {catalogTariffLabel(tariff, words, periodNames)}: {formatMoney(tariff.price)}
                </Typography.Text>
              ))}
            />
          </List.Item>
        )}
      />
    </Modal>
  );
}
