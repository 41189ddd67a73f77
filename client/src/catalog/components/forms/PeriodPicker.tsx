import { PlusOutlined } from '@ant-design/icons';
import { Button, Divider, Input, Select, Space } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { usePeriodLabel } from '../../hooks/usePeriodLabel';
import { catalog } from '../../services/catalogServices';
import { ALL_WEEKDAYS } from '../../utils/tariffOrder';

const DAY_SECONDS = 86400;

/** Non-archived rental periods by name and length; a new one (one day long) can be made in place. */
export function PeriodPicker({ value, onChange, id }: { value?: number | null; onChange?(value: number | null): void; id?: string }) {
  const { t } = useTranslation();
  const { periods } = useCatalogLookups();
  const label = usePeriodLabel();
  const [name, setName] = useState('');
  const [error, setError] = useState(false);
  const create = async () => {
    if (!name.trim()) return setError(true);
    const period = await catalog().timePeriods.post({ name: name.trim(), time: DAY_SECONDS, weekdays: ALL_WEEKDAYS });
    setName('');
    setError(false);
    onChange?.(period.id);
  };
  return (
    <Select
      id={id}
      value={value ?? undefined}
      onChange={(next) => onChange?.(next ?? null)}
      placeholder={t('catalog.tariff.period')}
      options={periods.map((period) => ({ value: period.id, label: label(period) }))}
      data-testid="period-picker"
      dropdownRender={(menu) => (
        <>
          {menu}
          <Divider style={{ margin: '8px 0' }} />
          <Space style={{ padding: '0 8px 4px' }}>
            <Input status={error ? 'error' : undefined} placeholder={t('catalog.period.name')} value={name} onChange={(event) => setName(event.target.value)} onKeyDown={(event) => event.stopPropagation()} />
            <Button type="text" icon={<PlusOutlined />} onClick={() => void create()}>
              {t('catalog.actions.add')}
            </Button>
          </Space>
        </>
      )}
    />
  );
}
