import { Avatar } from 'antd';
import { initials } from '../utils/initials';

/** The client's photo, or the initials of the name. */
export function ClientAvatar({ name, avatar, size = 32 }: { name: string; avatar?: string | null; size?: number }) {
  return avatar ? <Avatar src={avatar} size={size} /> : <Avatar size={size}>{initials(name) || '?'}</Avatar>;
}
