import { Button, Card, Empty, Popconfirm, Select, Space, Tag, Typography } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../shared/services/toast';
import { useClientCard } from '../hooks/useClientCard';
import { clientServices } from '../services/clientServices';
import { CONDITION_SPLIT, type WorkingCondition } from '../types/Client';
import { conditionBody, isTemplate } from '../utils/conditions';
import { conditionTypeKey, conditionValueText, templateLabel } from './ConditionLabels';

const BADGE = ['clients.conditions.badge_percent', 'clients.conditions.badge_fixed', 'clients.conditions.badge_split'];

/** Working conditions linked to the client, and linking a template to it. */
export default function ConditionsTab() {
  const { t } = useTranslation();
  const { client } = useClientCard();
  const [linked, setLinked] = useState<WorkingCondition[]>([]);
  const [templates, setTemplates] = useState<WorkingCondition[]>([]);
  const [chosen, setChosen] = useState<number>();
  const [busy, setBusy] = useState(false);

  const load = useCallback(() => {
    const service = clientServices().conditions;
    service.listConditions({ client: client.id }).then((list) => setLinked(list.filter((entry) => entry.client === client.id)), () => undefined);
    service.listConditions().then((list) => setTemplates(list.filter(isTemplate)), () => undefined);
  }, [client.id]);
  useEffect(load, [load]);

  const link = async () => {
    const template = templates.find((entry) => entry.id === chosen);
    if (!template) return toast.warning(t('clients.conditions.choose_template'));
    setBusy(true);
    try {
      await clientServices().conditions.post(conditionBody(template, { parent: template.id, client: client.id }));
      toast.success(t('clients.conditions.linked'));
      setChosen(undefined);
      load();
    } finally {
      setBusy(false);
    }
  };
  const unlink = async (condition: WorkingCondition) => {
    await clientServices().conditions.delete(condition.id);
    load();
  };

  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="client-conditions">
      <Space wrap>
        <Select
          style={{ minWidth: 320 }}
          placeholder={t('clients.conditions.link_title')}
          value={chosen}
          onChange={setChosen}
          options={templates.map((template) => ({ value: template.id, label: templateLabel(t, template) }))}
        />
        <Button type="primary" loading={busy} onClick={() => void link()}>
          {t('clients.conditions.link')}
        </Button>
      </Space>
      {linked.length === 0 ? (
        <Empty description={t('clients.conditions.none')} />
      ) : (
        linked.map((condition) => (
          <Card key={condition.id} size="small">
            <Space style={{ width: '100%', justifyContent: 'space-between' }} wrap>
              <Space>
                <Typography.Text>{t('clients.conditions.type_label')}</Typography.Text>
                <Tag>{t(BADGE[condition.condition] ?? BADGE[0])}</Tag>
                <Typography.Text title={t(conditionTypeKey(condition.condition))}>
                  {condition.condition === CONDITION_SPLIT
                    ? `${t('clients.conditions.client_part', { value: condition.split_client })} · ${t('clients.conditions.company_part', { value: condition.split_company })}`
                    : conditionValueText(t, condition)}
                </Typography.Text>
              </Space>
              <Popconfirm title={t('clients.conditions.confirm_unlink')} onConfirm={() => unlink(condition)} okText={t('clients.actions.delete')} cancelText={t('clients.actions.cancel')}>
                <Button danger size="small">
                  {t('clients.conditions.unlink')}
                </Button>
              </Popconfirm>
            </Space>
          </Card>
        ))
      )}
    </Space>
  );
}
