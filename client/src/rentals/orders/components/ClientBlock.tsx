import { Button, Card, Popconfirm, Space, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router-dom';
import { readClient, type ClientSummary } from '../services/clientLookup';
import { ClientPicker } from './ClientPicker';

/** The client's discount rule, whether the record carries it as an id or as the rule itself. */
function discountRuleOf(client: ClientSummary): { id: number; deleted?: boolean } | null {
  const rule = client.discount as unknown;
  if (typeof rule === 'number') return { id: rule };
  if (rule && typeof rule === 'object' && typeof (rule as { id?: unknown }).id === 'number') return rule as { id: number; deleted?: boolean };
  return null;
}

/** The order's client: a picker while there is none, else the client's card with a remove button. */
export function ClientBlock({ clientId, ticks, disabled, onChange }: {
  clientId: number | null;
  ticks?: unknown[];
  disabled: boolean;
  onChange(clientId: number | null, discountRule?: { id: number; deleted?: boolean } | null): void;
}) {
  const { t } = useTranslation();
  const [client, setClient] = useState<ClientSummary | null>(null);

  useEffect(() => {
    if (clientId === null) {
      setClient(null);
      return;
    }
    if (client?.id === clientId) return;
    let live = true;
    readClient(clientId).then((record) => live && setClient(record), () => live && setClient({ id: clientId }));
    return () => {
      live = false;
    };
  }, [clientId, client?.id]);

  return (
    <Card size="small" title={t('common.table.headers.client')} data-testid="order-client">
      {clientId === null ? (
        <ClientPicker ticks={ticks} disabled={disabled} onPick={(picked) => {
          setClient(picked);
          onChange(picked.id, discountRuleOf(picked));
        }} />
      ) : (
        <Space style={{ width: '100%', justifyContent: 'space-between' }}>
          <Space direction="vertical" size={0}>
            <Link to={`/clients/${clientId}`} data-testid="order-client-name">{client?.name || `#${clientId}`}</Link>
            {client?.phone ? <Typography.Text type="secondary">{client.phone}</Typography.Text> : null}
          </Space>
          <Popconfirm title={t('common.confirm.delete_client')} onConfirm={() => onChange(null)} disabled={disabled}>
            <Button size="small" danger disabled={disabled}>{t('clients.form.delete')}</Button>
          </Popconfirm>
        </Space>
      )}
    </Card>
  );
}
