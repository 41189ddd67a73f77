import { Avatar } from 'antd';

function initials(name: string): string {
  return name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((part) => part[0]?.toUpperCase() ?? '')
    .join('');
}

/** The client's photo, or the initials of the name. */
export function ClientAvatar({ name, avatar, size = 32 }: { name: string; avatar?: string | null; size?: number }) {
  return avatar ? <Avatar src={avatar} size={size} /> : <Avatar size={size}>{initials(name) || '?'}</Avatar>;
}
