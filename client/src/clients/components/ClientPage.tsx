import { ArrowLeftOutlined, CarOutlined, DeleteOutlined, EditOutlined } from '@ant-design/icons';
import { Button, Card, Col, Descriptions, Popconfirm, Result, Row, Space, Spin, Statistic, Tabs, Typography } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Outlet, useLocation, useParams } from 'react-router-dom';
import { useAppContext } from '../../app/context/AppContext';
import { usePeriodLength } from '../../catalog/hooks/usePeriodLabel';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { formatDate, formatMoney } from '../../services/core/formats';
import { RecordTab } from '../../shared/comments/components/RecordTab';
import { toast } from '../../shared/services/toast';
import { clientTabs } from '../constants/clientTabs';
import { attractionName, useClientReferences } from '../hooks/useClientReferences';
import { clientServices } from '../services/clientServices';
import type { Client } from '../types/Client';
import { ClientAvatar } from './ClientAvatar';
import { LinkVehicleDialog } from './LinkVehicleDialog';
import { RatingBadges } from './RatingBadges';


/** The client card: header with the record's fields and figures, menu, and the tabs below. */
export default function ClientPage() {
  const { t } = useTranslation();
  const periodLength = usePeriodLength();
  const { isTaxi, access, settings } = useAppContext();
  const { ratingById, attractionById } = useClientReferences();
  const navigate = useAppNavigate();
  const { clientId } = useParams();
  const { pathname } = useLocation();
  const id = Number(clientId);
  const [client, setClient] = useState<Client | null>(null);
  const [missing, setMissing] = useState(false);
  const [walletId, setWalletId] = useState<string | number | null>(null);
  const [linking, setLinking] = useState(false);

  const reload = useCallback(() => {
    clientServices().clients.get(id).then(
      (loaded) => {
        setClient(loaded);
        setMissing(false);
      },
      () => setMissing(true),
    );
  }, [id]);
  useEffect(() => {
    setClient(null);
    reload();
  }, [reload]);

  useEffect(() => {
    setWalletId(null);
    if (!settings?.client_kaspi_balance) return;
    clientServices()
      .clients.walletOf(id)
      .then((wallet) => setWalletId(wallet?.id ?? null), () => undefined);
  }, [id, settings?.client_kaspi_balance]);

  if (missing) return <Result status="warning" data-testid="client-missing" title={t('clients.page.not_found')} extra={<Button onClick={() => navigate('/clients')}>{t('clients.page.back')}</Button>} />;
  if (!client) return <Spin style={{ display: 'block', margin: 48 }} />;

  const remove = async () => {
    await clientServices().clients.delete(id);
    toast.success(t('clients.page.deleted'));
    navigate('/clients');
  };
  const tabs = clientTabs(isTaxi);
  const active = tabs.find((tab) => pathname.endsWith(`/${tab}`) || pathname.includes(`/${tab}/`));
  const empty = (value: unknown) => (value === null || value === undefined || value === '' ? t('clients.not_specified') : String(value));

  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="client-page">
      <Card>
        <Space style={{ width: '100%', justifyContent: 'space-between' }} align="start" wrap>
          <Space align="start" size="large">
            <Button icon={<ArrowLeftOutlined />} onClick={() => navigate('/clients')} aria-label={t('clients.page.back')} />
            <ClientAvatar name={client.name} avatar={client.avatar} size={64} />
            <Space direction="vertical" size={2}>
              <Typography.Title level={4} style={{ margin: 0 }} data-testid="client-page-name">
                {client.name}
              </Typography.Title>
              <Typography.Text type="secondary" data-testid="client-page-phone">{client.phone}</Typography.Text>
              <RatingBadges ticks={client.ticks} ratingById={ratingById} />
            </Space>
          </Space>
          <Space>
            {access.hasPerm('change_client') && (
              <Button icon={<EditOutlined />} onClick={() => navigate(`/clients/${id}/edit`)} data-testid="client-edit">
                {t('clients.actions.edit')}
              </Button>
            )}
            {access.hasPerm('delete_client') && (
              <Popconfirm title={t('clients.page.confirm_delete')} okText={t('clients.actions.delete')} cancelText={t('clients.actions.cancel')} onConfirm={() => remove()}>
                <Button danger icon={<DeleteOutlined />} data-testid="client-delete">
                  {t('clients.actions.delete')}
                </Button>
              </Popconfirm>
            )}
          </Space>
        </Space>
        <Descriptions size="small" column={{ xs: 1, sm: 2, lg: 4 }} style={{ marginTop: 16 }}>
          <Descriptions.Item label={t('clients.fields.type')}>{t(client.type === 1 ? 'clients.type.legal' : 'clients.type.individual')}</Descriptions.Item>
          {walletId !== null && <Descriptions.Item label={t('clients.page.payment_id')}>ID: {walletId}</Descriptions.Item>}
          <Descriptions.Item label={t('clients.fields.phone')}>{empty(client.phone)}</Descriptions.Item>
          {client.iin && <Descriptions.Item label={t('clients.fields.iin')}>{client.iin}</Descriptions.Item>}
          {client.bin && <Descriptions.Item label={t('clients.fields.bin')}>{client.bin}</Descriptions.Item>}
          {isTaxi && (
            <Descriptions.Item label={t('clients.fields.vehicle')}>
              {client.vehicle ? (
                <Typography.Link onClick={() => navigate(`/inventories/${client.vehicle?.id}`)} data-testid="client-vehicle">
                  {[client.vehicle.name, client.vehicle.number].filter(Boolean).join(' · ')}
                </Typography.Link>
              ) : (
                <Button size="small" icon={<CarOutlined />} onClick={() => setLinking(true)} data-testid="client-link-vehicle">
                  {t('clients.vehicle.title')}
                </Button>
              )}
            </Descriptions.Item>
          )}
          <Descriptions.Item label={t('clients.fields.created_at')}>{formatDate(client.created_at, 'DD.MM.YYYY')}</Descriptions.Item>
          <Descriptions.Item label={t('clients.fields.email')}>{empty(client.email)}</Descriptions.Item>
          <Descriptions.Item label={t('clients.fields.ticks')}>
            <RatingBadges ticks={client.ticks} ratingById={ratingById} />
          </Descriptions.Item>
          <Descriptions.Item label={t('clients.fields.attraction')}>{empty(attractionName(attractionById[client.attraction ?? '']))}</Descriptions.Item>
          {isTaxi && <Descriptions.Item label={t('clients.fields.balance')}>{formatMoney(client.balance?.balance)}</Descriptions.Item>}
        </Descriptions>
        <Row gutter={12} style={{ marginTop: 8 }}>
          <Col xs={12} md={6}>
            <Statistic title={t('clients.page.rentals')} value={client.orders_count ?? 0} suffix={client.total_time ? <small data-testid="client-total-time">· {periodLength(client.total_time)}</small> : undefined} />
          </Col>
          <Col xs={12} md={6}>
            <Statistic title={t('clients.fields.orders_amount')} value={formatMoney(client.orders_amount)} />
          </Col>
          <Col xs={12} md={6}>
            <Statistic title={t('clients.page.paid')} value={formatMoney(client.orders_paid_amount)} />
          </Col>
          <Col xs={12} md={6}>
            <Statistic title={t('clients.page.unpaid')} value={formatMoney(client.orders_debt_amount)} />
          </Col>
        </Row>
      </Card>
      <Card>
        <Tabs activeKey={active} onChange={(tab) => navigate(`/clients/${id}/${tab}`)} items={tabs.map((tab) => ({ key: tab, label: t(`clients.tabs.${tab}`) }))} />
        <RecordTab active={active} contentType="client" objectId={id}><Outlet context={{ client, reload }} /></RecordTab>
      </Card>
      {isTaxi && <LinkVehicleDialog open={linking} clientId={id} onClose={() => setLinking(false)} onLinked={reload} />}
    </Space>
  );
}
