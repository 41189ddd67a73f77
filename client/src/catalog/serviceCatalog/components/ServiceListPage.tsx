import { Button, Input, Space, Table } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { formatDate } from '../../../services/core/formats/formatDate';
import { formatMoney } from '../../../services/core/formats/formatMoney';
import { EVERY_PAGE_SIZE, readEveryPage } from '../../../services/core/api/readEveryPage';
import { ReadingProgress } from '../../../shared/components/ReadingProgress';
import { usePagedReading } from '../../../shared/hooks/usePagedReading';
import { Pager } from '../../../shared/layout/Pager';
import { toast } from '../../../shared/services/toast';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { confirmAction } from '../../components/lists/ArchiveReasonDialog';
import { pagerChange } from '../../components/lists/ListActions';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { LIST_PAGE_SIZE } from '../../hooks/useCatalogList';
import { useDebouncedValue } from '../../hooks/useDebouncedValue';
import { catalog } from '../../services/catalogServices';
import { downloadText, toCsv } from '../../utils/csvExport';
import { useServiceList } from '../hooks/useServiceList';
import { useTariffWords } from '../hooks/useTariffWords';
import { serviceCatalog } from '../services/ServiceCatalogResource';
import type { Service } from '../types/Service';
import { catalogTariffLabel, exportTariffLabel } from '../utils/tariffLabels';

const SEARCH_DELAY_MS = 500;

type Named = { id: number | string; name?: string; label?: string };

/** The catalogue's services: search, statistics, tariffs with prices, delete of the selected. */
export default function ServiceListPage() {
  const { t } = useTranslation();
  const { settings, constants, isMobile } = useAppContext();
  const navigate = useAppNavigate();
  const { words, periodNames } = useTariffWords();
  const { filters, setFilters } = useAddressFilters();
  const [search, setSearch] = useState(filters.search ?? '');
  const settled = useDebouncedValue(search, SEARCH_DELAY_MS);
  useEffect(() => {
    if ((filters.search ?? '') !== settled) setFilters({ search: settled || null, page: null });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [settled]);
  const query = useMemo(
    () => ({ ...(filters.search ? { search: filters.search } : {}), page: Number(filters.page) || 1, pageSize: Number(filters.pageSize) || LIST_PAGE_SIZE }),
    [filters.search, filters.page, filters.pageSize],
  );
  const [reloadKey, setReloadKey] = useState(0);
  const { page, statistics, loading } = useServiceList(query, () => setFilters({ page: null }), reloadKey, !isMobile);
  const [selected, setSelected] = useState<number[]>([]);
  const services = page?.results ?? [];
  const typeName = (type: unknown) => {
    const types = (constants as Record<string, unknown> | null)?.SERVICE_TYPE as Named[] | undefined;
    const found = types?.find((entry) => String(entry.id) === String(type));
    return found?.name ?? found?.label ?? '';
  };
  const tableFields = (settings?.custom_fields?.service ?? []).filter((field) => field.table);

  const remove = async () => {
    const question = selected.length > 1 ? t('catalog.service.delete_many') : t('catalog.service.delete_one');
    if (!(await confirmAction(question, t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return;
    try {
      await catalog().disable.remove({ service_ids: selected });
      toast.success(t('catalog.delete.done'));
    } catch {
      // A refused delete just closes the question.
    }
    setSelected([]);
    setReloadKey((key) => key + 1);
  };

  const exporting = usePagedReading();
  const exportAll = async () => {
    try {
      const read = await exporting.run((options) => readEveryPage((next) => serviceCatalog().list({ ...query, page: next, pageSize: EVERY_PAGE_SIZE }), options));
      if (read === null) return;
      const all = read.results;
      if (all.length === 0) return toast.info(t('catalog.export.empty'));
      const rows = all.map((service) => ({
        id: service.id,
        name: service.name,
        type: typeName(service.type),
        tarifs: (service.tarifs ?? []).map((tariff) => exportTariffLabel(tariff, words, formatMoney(tariff.price), periodNames)).join('; '),
        created_at: formatDate(service.created_at, 'DD.MM.YYYY'),
        ...Object.fromEntries(tableFields.map((field) => [`extra_${field.name}`, service.extra?.[field.name] ?? ''])),
      }));
      const columnsOut: [string, string][] = [
        ['id', 'ID'],
        ['name', t('catalog.columns.name')],
        ['type', t('catalog.service.type')],
        ['tarifs', t('catalog.service.tariffs')],
        ['created_at', t('catalog.columns.created_at')],
        ...tableFields.map((field) => [`extra_${field.name}`, field.label] as [string, string]),
      ];
      downloadText(toCsv(rows as Record<string, unknown>[], columnsOut), 'catalog-services.csv');
    } catch {
      toast.error(t('catalog.export.failed'));
    }
  };

  const columns: ColumnsType<Service> = [
    {
      key: 'name',
      title: t('catalog.columns.name'),
      render: (_, service) => (
        <div>
          {service.image && <img className="catalog-thumb" src={service.image} alt="" />}
          <span data-testid="service-name">{service.name}</span>
        </div>
      ),
    },
    { key: 'type', title: t('catalog.service.type'), render: (_, service) => typeName(service.type) },
    {
      key: 'tarifs',
      title: t('catalog.service.tariffs'),
      render: (_, service) =>
        (service.tarifs ?? []).map((tariff) => (
          <div key={tariff.id} data-testid="service-tariff">
            {catalogTariffLabel(tariff, words, periodNames)}: {formatMoney(tariff.price)}
          </div>
        )),
    },
    { key: 'created_at', title: t('catalog.columns.created_at'), render: (_, service) => formatDate(service.created_at, 'DD.MM.YYYY') },
    ...tableFields.map((field) => ({
      key: `extra_${field.name}`,
      title: field.label,
      render: (_: unknown, service: Service) => String(service.extra?.[field.name] ?? ''),
    })),
  ];

  const figures = [
    { key: 'count', label: t('catalog.service.stats.count'), value: String(statistics?.count ?? 0) },
    { key: 'amount', label: t('catalog.service.stats.amount'), value: formatMoney(statistics?.amount ?? 0) },
    { key: 'amount_avg', label: t('catalog.service.stats.amount_avg'), value: formatMoney(statistics?.amount_avg ?? 0) },
  ];

  return (
    <div className="catalog-list" data-testid="service-list">
      <div className="catalog-toolbar">
        <Input.Search allowClear style={{ maxWidth: 320 }} placeholder={t('catalog.service.search')} value={search} onChange={(event) => setSearch(event.target.value)} data-testid="service-search" />
        <Space wrap>
          <Button danger disabled={!selected.length} onClick={() => void remove()} data-testid="service-delete">{t('catalog.actions.delete')}</Button>
          <Button loading={exporting.busy} onClick={() => void exportAll()} data-testid="catalog-export">
            {t('catalog.export.button')}
          </Button>
          <ReadingProgress reading={exporting} />
          <Button type="primary" onClick={() => navigate('/services/add')} data-testid="service-add">{t('catalog.add.service')}</Button>
        </Space>
      </div>
      <div className="catalog-tiles" data-testid="service-statistics">
        {figures.map((figure) => (
          <div className="catalog-tile" key={figure.key}>
            <div className="catalog-tile-value">{figure.value}</div>
            <div className="catalog-tile-label">{figure.label}</div>
          </div>
        ))}
      </div>
      <Table<Service>
        rowKey="id"
        size="middle"
        loading={loading}
        columns={columns}
        dataSource={services}
        pagination={false}
        rowSelection={{ selectedRowKeys: selected, onChange: (keys) => setSelected(keys as number[]) }}
        onRow={(service) => ({ onClick: () => navigate(`/services/${service.id}/edit`), style: { cursor: 'pointer' } })}
        locale={{ emptyText: t('catalog.no_data') }}
      />
      <Pager page={query.page} pageSize={query.pageSize} count={page?.count ?? 0} narrow={isMobile} onChange={pagerChange(setFilters)} />
    </div>
  );
}
