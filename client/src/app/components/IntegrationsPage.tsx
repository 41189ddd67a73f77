import { Button, Card, List, Tag } from 'antd';
import { createElement } from 'react';
import { useTranslation } from 'react-i18next';
import { isConnected } from '../../services/core/settings/utils/moduleChecks';
import { useObservable } from '../../shared/hooks/useObservable';
import { useAppContext } from '../context/AppContext';
import { ModuleConnectDialog } from './ModuleConnectDialog';

/** The module catalogue: what is connected, and connecting the rest. */
export default function IntegrationsPage() {
  const { t } = useTranslation();
  const { services, integrationMap, integrationConnectionMap } = useAppContext();
  const modules = useObservable(services.integrations.integrations$, []);
  const open = (id: number) => {
    const module = integrationMap[String(id)];
    services.modalService.open({ id: `module-${id}`, size: 'sm', component: createElement(ModuleConnectDialog, { module }) });
  };
  return (
    <Card title={t('aside.menu.integrations')} data-testid="integrations">
      <List
        dataSource={modules}
        renderItem={(module) => {
          const connected = isConnected(integrationMap, integrationConnectionMap, module.id);
          return (
            <List.Item
              actions={[
                connected ? (
                  <Tag color="green">{t('integration.connected')}</Tag>
                ) : (
                  <Button onClick={() => open(module.id)}>{t('integration.connect')}</Button>
                ),
              ]}
            >
              <List.Item.Meta title={module.name} description={module.category && t(`integration.category.${module.category}`, { defaultValue: module.category })} />
            </List.Item>
          );
        }}
      />
    </Card>
  );
}
