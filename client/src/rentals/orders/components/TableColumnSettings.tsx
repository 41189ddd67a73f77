import { SettingOutlined } from '@ant-design/icons';
import { Button, Checkbox, Popover } from 'antd';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import type { TableField } from '../../../services/core/settings/types/settingsTypes';
import { toggledColumns } from '../utils/tableColumns';

export interface ColumnChoice {
  key: string;
  title: string;
}

/** Switches a registered table's columns on and off; the choice is kept on the service. */
export function TableColumnSettings({ name, columns, shown, saved }: { name: string; columns: ColumnChoice[]; shown: string[]; saved: TableField[] | undefined }) {
  const { t } = useTranslation();
  const toggle = (key: string, on: boolean) => {
    const fields = toggledColumns(columns.map((column) => column.key), shown, key, on);
    const settings = core().settings;
    // A failed write has shown the service's message; the table keeps its columns.
    void (saved ? settings.patchTableConfig(name, { fields }) : settings.createTableConfig({ name, fields })).catch(() => undefined);
  };
  return (
    <Popover
      trigger="click"
      placement="bottomRight"
      content={
        <div className="table-column-settings" data-testid="order-columns-menu">
          {columns.map((column) => (
            <div key={column.key}>
              <Checkbox checked={shown.includes(column.key)} onChange={(event) => toggle(column.key, event.target.checked)} data-testid={`order-column-${column.key}`}>
                {column.title}
              </Checkbox>
            </div>
          ))}
        </div>
      }
    >
      <Button icon={<SettingOutlined />} aria-label={t('orders.list.columns')} data-testid="order-columns" />
    </Popover>
  );
}
