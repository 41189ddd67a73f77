import {
  CloudServerOutlined,
  DisconnectOutlined,
  ExclamationCircleOutlined,
  FileSearchOutlined,
  LockOutlined,
  StopOutlined,
  WarningOutlined,
} from '@ant-design/icons';
import type { ComponentType, CSSProperties } from 'react';

const ICONS: Record<string, ComponentType<{ style?: CSSProperties }>> = {
  wifi_off: DisconnectOutlined,
  cloud_off: CloudServerOutlined,
  search_off: FileSearchOutlined,
  block: StopOutlined,
  warning: WarningOutlined,
  lock: LockOutlined,
  error: ExclamationCircleOutlined,
};

const ACCENTS: Record<string, string> = {
  warning: '#faad14',
  alert: '#ff4d4f',
  neutral: '#8c8c8c',
  success: '#52c41a',
};

/** An icon named by its symbol name (the names the message modals use). */
export function SymbolIcon({ name, accent, size = 40 }: { name: string; accent?: string; size?: number }) {
  const Icon = ICONS[name] ?? ExclamationCircleOutlined;
  return (
    <span data-icon={name} data-accent={accent} style={{ display: 'inline-flex' }}>
      <Icon style={{ fontSize: size, color: accent ? ACCENTS[accent] : undefined }} />
    </span>
  );
}
