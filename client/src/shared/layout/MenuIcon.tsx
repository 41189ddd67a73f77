import {
  AppstoreOutlined, BarChartOutlined, BellOutlined, CarOutlined, CheckSquareOutlined, CommentOutlined, ContainerOutlined,
  FileTextOutlined, FilterOutlined, GlobalOutlined, HomeOutlined, IdcardOutlined, InboxOutlined, LeftOutlined, MessageOutlined,
  PhoneOutlined, RightOutlined, SettingOutlined, ShopOutlined, TeamOutlined, ToolOutlined, UnorderedListOutlined, UserOutlined,
  UserSwitchOutlined, EnvironmentOutlined, ApiOutlined, DropboxOutlined, AccountBookOutlined,
} from '@ant-design/icons';
import type { ComponentType, CSSProperties } from 'react';

const ICONS: Record<string, ComponentType<{ style?: CSSProperties }>> = {
  home: HomeOutlined,
  list_alt: UnorderedListOutlined,
  inventory_2: InboxOutlined,
  garage: CarOutlined,
  group: TeamOutlined,
  analytics: BarChartOutlined,
  toys_and_games: ApiOutlined,
  checklist: CheckSquareOutlined,
  filter_alt: FilterOutlined,
  work_history: ToolOutlined,
  store: ShopOutlined,
  receipt_long: AccountBookOutlined,
  package_2: DropboxOutlined,
  person_alert: UserSwitchOutlined,
  frame_person: IdcardOutlined,
  edit_document: FileTextOutlined,
  sms: MessageOutlined,
  map: EnvironmentOutlined,
  forum: CommentOutlined,
  widgets: AppstoreOutlined,
  call: PhoneOutlined,
  language: GlobalOutlined,
  settings: SettingOutlined,
  notifications: BellOutlined,
  chevron_left: LeftOutlined,
  chevron_right: RightOutlined,
  apps: ContainerOutlined,
  person: UserOutlined,
};

/** A menu icon by its symbol name. */
export function MenuIcon({ name }: { name: string }) {
  const Icon = ICONS[name] ?? AppstoreOutlined;
  return <Icon style={{ fontSize: 18 }} />;
}
