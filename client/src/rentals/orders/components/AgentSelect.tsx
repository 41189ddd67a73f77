import { PlusOutlined } from '@ant-design/icons';
import { Button, Divider, Select } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAgents } from '../hooks/useAgents';
import { orderServices } from '../services/orderServices';
import type { Agent } from '../types/Agent';
import { AgentCreateModal } from './AgentCreateModal';

const agentLabel = (agent: Agent) => [agent.name, agent.phone].filter(Boolean).join(' · ');

/** The agent of a share: searchable by name or phone, with "add agent" at the foot of the list. */
export function AgentSelect({ value, disabled, onChange }: { value: number | null; disabled: boolean; onChange(agentId: number): void }) {
  const { t } = useTranslation();
  const agents = useAgents();
  const [search, setSearch] = useState('');
  const [creating, setCreating] = useState(false);
  const options = agents.map((agent) => ({ value: agent.id, label: agentLabel(agent) }));
  // A share may name an agent the list does not hold (yet): still show it.
  if (value !== null && !agents.some((agent) => agent.id === value)) options.push({ value, label: `#${value}` });
  return (
    <>
      <Select<number | null>
        data-testid="order-agent-select"
        showSearch
        disabled={disabled}
        style={{ width: '100%' }}
        placeholder={t('orders.agent.choose')}
        value={value}
        options={options}
        optionFilterProp="label"
        onSearch={setSearch}
        onChange={(next) => next != null && onChange(next)}
        dropdownRender={(menu) => (
          <>
            {menu}
            <Divider style={{ margin: '4px 0' }} />
            <Button type="text" block icon={<PlusOutlined />} data-testid="order-agent-add" onClick={() => setCreating(true)}>
              {t('orders.agent.add')}
            </Button>
          </>
        )}
      />
      <AgentCreateModal
        open={creating}
        initialName={search.trim()}
        onCreate={(fields) => orderServices().agents.post(fields)}
        onClose={(created) => {
          setCreating(false);
          if (created) onChange(created.id);
        }}
      />
    </>
  );
}
