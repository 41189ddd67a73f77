import { UserAddOutlined } from '@ant-design/icons';
import { Button, Card, Collapse, Popconfirm, Space, Tag, Typography } from 'antd';
import { useMemo, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import type { Client } from '../../../clients/types/Client';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { formatPhone } from '../../../services/core/formats/formatPhone';
import { toast } from '../../../shared/services/toast';
import type { ClientSummary } from '../services/clientLookup';
import { clientStanding } from '../utils/clientStanding';
import { ClientDetails } from './clientBlock/ClientDetails';
import { ClientWarningDialog } from './clientBlock/ClientWarningDialog';
import { NewClientDialog } from './clientBlock/NewClientDialog';
import { useClientWarnings } from './clientBlock/useClientWarnings';
import { useOrderClient } from './clientBlock/useOrderClient';
import { useRatingRules } from './clientBlock/useRatingRules';
import { ClientPicker } from './ClientPicker';

const BLACKLIST_TINT: CSSProperties = { background: '#fff1f0', borderColor: '#ffa39e' };

/** The client's discount rule, whether the record carries it as an id or as the rule itself. */
function discountRuleOf(client: ClientSummary): { id: number; deleted?: boolean } | null {
  const rule = client.discount as unknown;
  if (typeof rule === 'number') return { id: rule };
  if (rule && typeof rule === 'object' && typeof (rule as { id?: unknown }).id === 'number') return rule as { id: number; deleted?: boolean };
  return null;
}

/**
 * The order's client: a picker and an inline "new client" while there is none; else the client's
 * card with their figures, ratings and marks, and the blacklist and debt warnings.
 */
export function ClientBlock({ orderId, clientId, ticks, disabled, onChange }: {
  orderId: number;
  clientId: number | null;
  ticks?: unknown[];
  disabled: boolean;
  onChange(clientId: number | null, discountRule?: { id: number; deleted?: boolean } | null): void;
}) {
  const { t } = useTranslation();
  const { settings, isTaxi, isMobile } = useAppContext();
  const navigate = useAppNavigate();
  const { client, complete, show } = useOrderClient(clientId);
  const { ratingById, ready } = useRatingRules();
  const [creating, setCreating] = useState(false);

  const standing = useMemo(
    () => (client ? clientStanding(client as Partial<Client>, ratingById, settings?.client_debt_limit) : null),
    [client, ratingById, settings?.client_debt_limit],
  );
  // Warnings wait for the full record and the rating list, so they judge current figures.
  const warnings = useClientWarnings(orderId, clientId, complete && ready ? standing : null);

  const choose = (picked: ClientSummary) => {
    show(picked);
    onChange(picked.id, discountRuleOf(picked));
  };

  const details = client && standing ? <ClientDetails client={client as Partial<Client>} standing={standing} taxi={isTaxi} bonuses={!!settings?.feature_bonus} /> : null;
  const blacklisted = !!standing?.blacklisted;

  return (
    <Card
      size="small"
      title={t('common.table.headers.client')}
      data-testid="order-client"
      data-blacklisted={blacklisted}
      style={blacklisted ? BLACKLIST_TINT : undefined}
    >
      {clientId === null ? (
        <div style={{ display: 'flex', gap: 8 }}>
          <div style={{ flex: 1, minWidth: 0 }}>
            <ClientPicker ticks={ticks} disabled={disabled} onPick={choose} />
          </div>
          <Button icon={<UserAddOutlined />} disabled={disabled} onClick={() => setCreating(true)} aria-label={t('clients.form.header_add')} data-testid="order-client-create">
            {isMobile ? null : t('clients.form.header_add')}
          </Button>
        </div>
      ) : (
        <Space direction="vertical" style={{ width: '100%' }} size={4}>
          <Space style={{ width: '100%', justifyContent: 'space-between' }} align="start">
            <Space direction="vertical" size={0}>
              <Link to={`/clients/${clientId}`} data-testid="order-client-name">{client?.name || `#${clientId}`}</Link>
              {client?.phone ? <Typography.Text type="secondary" data-testid="order-client-phone">{formatPhone(client.phone)}</Typography.Text> : null}
              <Space size={4} wrap>
                {blacklisted ? <Tag color="red" data-testid="order-client-blacklisted">{t('orders.rent_form.blacklist_short')}</Tag> : null}
                {standing?.debtor ? <Tag color="orange" data-testid="order-client-debtor">{t('common.order_status.debtor')}</Tag> : null}
              </Space>
            </Space>
            <Popconfirm title={t('common.confirm.delete_client')} onConfirm={() => onChange(null)} disabled={disabled}>
              <Button size="small" danger disabled={disabled} data-testid="order-client-remove">{t('clients.form.delete')}</Button>
            </Popconfirm>
          </Space>
          {details && isMobile ? (
            <Collapse ghost size="small" items={[{ key: 'info', label: t('clients.detail.client_info'), children: details }]} data-testid="order-client-folded" />
          ) : (
            details
          )}
        </Space>
      )}
      <NewClientDialog
        open={creating}
        onClose={() => setCreating(false)}
        onCreated={(created) => {
          setCreating(false);
          toast.success(t('clients.form.created'));
          choose(created);
        }}
      />
      <ClientWarningDialog
        warning={warnings.current}
        onConfirm={(warning) => {
          warnings.dismiss();
          if (warning.kind === 'debt') navigate(`/clients/${warning.clientId}/rents`);
        }}
        onCancel={(warning) => {
          warnings.dismiss();
          if (warning.kind === 'blacklist') navigate('/orders/all');
        }}
      />
    </Card>
  );
}
