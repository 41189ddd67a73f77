import { Card, Result, Spin } from 'antd';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { useAppNavigate } from '../../routers/utils/useAppNavigate';
import { toast } from '../../shared/services/toast';
import { useClientFormData } from '../hooks/useClientFormData';
import { ClientForm } from './ClientForm';

/** The stand-alone client form of "/clients/add" and "/clients/<id>/edit". */
export default function ClientFormPage() {
  const { t } = useTranslation();
  const navigate = useAppNavigate();
  const { clientId } = useParams();
  const id = clientId === undefined ? undefined : Number(clientId);
  const { data, failed } = useClientFormData(id);

  if (id !== undefined && failed) return <Result status="warning" title={t('clients.page.not_found')} data-testid="client-form-missing" />;
  if (id !== undefined && !data) return <Spin style={{ display: 'block', margin: 48 }} />;

  return (
    <Card title={id === undefined ? t('clients.form.title_add') : t('clients.form.title_edit', { name: data?.client.name ?? '' })} data-testid="client-form-page">
      <ClientForm
        clientId={id}
        initialValues={data?.values}
        onCancel={() => navigate(-1)}
        onOpenExisting={(client) => navigate(`/clients/${client.id}/edit`)}
        onSaved={(client, created) => {
          toast.success(t(created ? 'clients.form.created' : 'clients.form.changed'));
          if (created) navigate(`/clients/${client.id}`);
          else navigate(-1);
        }}
      />
    </Card>
  );
}
