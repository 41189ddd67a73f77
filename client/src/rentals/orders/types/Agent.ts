/** An agent who brings clients and earns a share of their orders (`v1/crm/agents`). */
export interface Agent {
  id: number;
  name: string;
  phone?: string | null;
  comment?: string | null;
  created_at?: string;
}

export type AgentFields = Pick<Agent, 'name' | 'phone' | 'comment'>;
