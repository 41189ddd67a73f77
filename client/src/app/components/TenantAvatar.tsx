import { Avatar } from 'antd';
import type { Tenant } from '../../services/core/session/types/sessionTypes';

function initials(name: string): string {
  return name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0]?.toUpperCase())
    .join('');
}

export function TenantAvatar({ tenant, size = 32 }: { tenant: Pick<Tenant, 'name' | 'logo'>; size?: number }) {
  return tenant.logo ? <Avatar src={tenant.logo} size={size} /> : <Avatar size={size}>{initials(tenant.name || '?')}</Avatar>;
}
