import { PlusOutlined, UploadOutlined } from '@ant-design/icons';
import { Button, Card, Space, Table, Tag, Tooltip, Typography } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePeriodLength } from '../../catalog/hooks/usePeriodLabel';
import { useSearchParams } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { formatDate, formatMoney } from '../../services/core/formats';
import { EVERY_PAGE_SIZE, readEveryPage, type ReadEveryPageOptions } from '../../services/core/api/readEveryPage';
import { isConnected } from '../../services/core/settings/utils/moduleChecks';
import { core } from '../../services/core';
import { Pager } from '../../shared/layout/Pager';
import { attractionName, useClientReferences } from '../hooks/useClientReferences';
import { useClientList } from '../hooks/useClientList';
import { clientServices } from '../services/clientServices';
import type { Client } from '../types/Client';
import { clientExportKeys, clientExportRow } from '../utils/clientExport';
import { changeFilters, readFilters, statsParams } from '../utils/listFilters';
import { ClientAvatar } from './ClientAvatar';
import { ClientExportButton } from './ClientExportButton';
import { ClientFilters } from './ClientFilters';
import { ClientImportWizard } from './ClientImportWizard';
import { ClientStatsBar } from './ClientStatsBar';
import { RatingBadges } from './RatingBadges';

const BONUS_SIGN = 'B';

function fleetBalanceColour(value: unknown): string {
  const balance = Number(value ?? 0);
  if (balance < 0) return 'red';
  return balance > 10000 ? 'green' : 'gold';
}

/** The clients of the tenant: search, filters, statistics, export and import. */
export default function ClientListPage() {
  const { t } = useTranslation();
  const periodLength = usePeriodLength();
  const { settings, isTaxi, isMobile, access, integrationMap, integrationConnectionMap, tenant } = useAppContext();
  const { ratingById, attractionById } = useClientReferences();
  const navigate = useAppNavigate();
  const [query, setQuery] = useSearchParams();
  const filters = useMemo(() => readFilters(query), [query]);
  const [reloadToken, setReloadToken] = useState(0);
  const [importing, setImporting] = useState(false);
  const fleet = isConnected(integrationMap, integrationConnectionMap, 'yandex_fleet');
  const { page, stats, loading } = useClientList(filters, { yandex: fleet, append: isMobile, reloadToken });
  const vehicles = tenant?.type_code === 'car' || isTaxi;
  const bonuses = settings?.feature_bonus === true;

  const change = (changes: Record<string, unknown>) => setQuery(changeFilters(filters, changes));

  const typeName = (type: number) => t(type === 1 ? 'clients.type.legal' : 'clients.type.individual');
  const columns: ColumnsType<Client> = [
    {
      key: 'name',
      title: t('clients.fields.name'),
      render: (_, client) => (
        <Space>
          <ClientAvatar name={client.name} avatar={client.avatar} />
          <span>
            <Typography.Text strong>{client.name}</Typography.Text>
            <br />
            <Typography.Text type="secondary">{client.phone}</Typography.Text>
          </span>
        </Space>
      ),
    },
    { key: 'type', title: t('clients.fields.type'), render: (_, client) => typeName(client.type) },
    { key: 'orders_amount', title: t('clients.fields.orders_amount'), render: (_, client) => formatMoney(client.orders_amount) },
    isTaxi
      ? { key: 'total_time', title: t('clients.fields.total_time'), render: (_, client) => (client.total_time ? periodLength(client.total_time) : '') }
      : { key: 'orders_count', title: t('clients.fields.orders_count'), render: (_, client) => client.orders_count ?? 0 },
    ...(!vehicles ? [{ key: 'attraction', title: t('clients.fields.attraction'), render: (_: unknown, client: Client) => attractionName(attractionById[client.attraction ?? '']) }] : []),
    ...(isTaxi
      ? [{
          key: 'balance',
          title: t('clients.fields.balance'),
          render: (_: unknown, client: Client) => {
            const balance = Number(client.balance?.balance ?? 0);
            return <Tag color={balance >= 0 ? 'green' : 'red'}>{formatMoney(balance)}</Tag>;
          },
        }]
      : []),
    { key: 'last_rent_date', title: t('clients.fields.last_rent_date'), render: (_, client) => formatDate(client.last_rent_date, 'DD.MM.YYYY') },
    { key: 'ticks', title: t('clients.fields.ticks'), render: (_, client) => <RatingBadges ticks={client.ticks} ratingById={ratingById} /> },
    {
      key: 'channel',
      title: t('clients.fields.channel'),
      render: (_, client) => attractionName(attractionById[client.attraction ?? '']) || t('clients.not_specified'),
    },
    ...(bonuses
      ? [{ key: 'bonus', title: t('clients.fields.bonus'), render: (_: unknown, client: Client) => `${Number(client.bonus?.amount ?? 0)} ${BONUS_SIGN}` }]
      : []),
    ...(fleet
      ? [
          { key: 'hire_date', title: t('clients.fleet.hire_date'), render: (_: unknown, client: Client) => formatDate(client.driver?.hire_date, 'DD.MM.YYYY') },
          { key: 'fleet_type', title: t('clients.fleet.fleet_type'), render: (_: unknown, client: Client) => (client.driver?.type ? t(`clients.fleet.values.${client.driver.type}`) : '') },
          {
            key: 'fleet_balance',
            title: t('clients.fleet.balance'),
            render: (_: unknown, client: Client) =>
              client.driver ? <Tag color={fleetBalanceColour(client.driver.account_balance)}>{formatMoney(client.driver.account_balance)}</Tag> : null,
          },
          {
            key: 'work_status',
            title: t('clients.fleet.fleet_work_status'),
            render: (_: unknown, client: Client) =>
              client.driver?.work_status ? (
                <Tooltip title={client.driver.fire_date ? formatDate(client.driver.fire_date, 'DD.MM.YYYY') : undefined}>
                  {t(`clients.fleet.values.${client.driver.work_status}`)}
                </Tooltip>
              ) : null,
          },
          { key: 'current_status', title: t('clients.fleet.fleet_status'), render: (_: unknown, client: Client) => (client.driver?.current_status ? t(`clients.fleet.values.${client.driver.current_status}`) : '') },
        ]
      : []),
  ];

  const exportColumns = clientExportKeys(isTaxi).map((key): [string, string] => [key, t(`clients.export.columns.${key}`)]);
  const exportRows = async (reading: ReadEveryPageOptions) => {
    const all = await readEveryPage((page) => clientServices().clients.list({ ...statsParams(filters), page, pageSize: EVERY_PAGE_SIZE }), reading);
    return (all.results ?? []).map((client) =>
      clientExportRow(client, { isTaxi, ratings: ratingById, attractions: attractionById, typeName, date: (value) => formatDate(value as string, 'DD.MM.YYYY') }),
    );
  };

  const count = page?.count ?? 0;
  const pageNumber = Number(filters.page);
  const pageSize = Number(filters.pageSize);

  return (
    <Card
      title={t('clients.list.title')}
      data-testid="clients-list"
      extra={
        <Space wrap>
          {access.hasTypePerm('export') && <ClientExportButton getData={exportRows} columns={exportColumns} name={t('clients.list.title')} />}
          {access.hasPerm('add_client') && (
            <Button icon={<UploadOutlined />} onClick={() => setImporting(true)} data-testid="clients-import">
              {t('clients.import.button')}
            </Button>
          )}
          {access.hasPerm('add_client') && (
            <Button type="primary" icon={<PlusOutlined />} onClick={() => navigate('/clients/add')} data-testid="clients-add">
              {t('clients.list.add')}
            </Button>
          )}
        </Space>
      }
    >
      <Space direction="vertical" style={{ width: '100%' }} size="middle">
        <ClientStatsBar stats={stats} />
        <ClientFilters filters={filters} onChange={change} fleet={fleet} />
        <Table<Client>
          rowKey="id"
          size="middle"
          loading={loading}
          columns={columns}
          dataSource={page?.results ?? []}
          pagination={false}
          scroll={{ x: true }}
          onRow={(client) => ({ onClick: () => navigate(`/clients/${client.id}`), style: { cursor: 'pointer' }, 'data-testid': `client-row-${client.id}` } as never)}
        />
        {isMobile ? (
          (page?.results.length ?? 0) < count && (
            <Button block loading={loading} onClick={() => change({ page: pageNumber + 1 })}>
              {t('clients.list.more')}
            </Button>
          )
        ) : (
          <Pager page={pageNumber} pageSize={pageSize} count={count} onChange={(next, size) => change({ page: next, pageSize: size })} />
        )}
      </Space>
      {importing && (
        <ClientImportWizard
          onClose={(imported) => {
            setImporting(false);
            if (imported) {
              change({ page: 1 });
              setReloadToken((token) => token + 1);
              core().settings.loadConstants();
            }
          }}
        />
      )}
    </Card>
  );
}
