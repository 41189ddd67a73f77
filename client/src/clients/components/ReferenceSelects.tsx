import { PlusOutlined } from '@ant-design/icons';
import { Button, ColorPicker, Divider, Input, Select, Space } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { offeredRules, useDiscountRules } from '../../rentals/discounts';
import { core } from '../../services/core';
import { moneySettings } from '../../services/core/formats/moneySettings';
import { attractionName, useClientReferences } from '../hooks/useClientReferences';
import { clientServices } from '../services/clientServices';
import { discountLabel } from '../utils/discountLabel';
import { RatingBadge } from './RatingBadges';

interface SelectProps<T> {
  value?: T;
  onChange?(value: T): void;
  id?: string;
}

/** A searchable select of one id that can be cleared (to null). */
const singleChoice = ({ value, onChange, id }: SelectProps<number | null>) => ({
  id,
  allowClear: true,
  showSearch: true,
  optionFilterProp: 'label',
  value: value ?? undefined,
  onChange: (next?: number | null) => onChange?.(next ?? null),
});

/** Attraction source with inline creation (the constants reload and the new one is chosen). */
export function AttractionSelect({ value, onChange, id }: SelectProps<number | null>) {
  const { t } = useTranslation();
  const { attractions } = useClientReferences();
  const [name, setName] = useState('');
  const [busy, setBusy] = useState(false);
  const create = async () => {
    if (!name.trim() || busy) return;
    setBusy(true);
    try {
      const created = await clientServices().attractions.post({ name: name.trim(), comment: null });
      core().settings.loadConstants();
      setName('');
      onChange?.(created.id);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Select
      {...singleChoice({ value, onChange, id })}
      options={attractions.map((source) => ({ value: source.id, label: attractionName(source) }))}
      dropdownRender={(menu) => (
        <>
          {menu}
          <Divider style={{ margin: '8px 0' }} />
          <Space style={{ padding: '0 8px 4px' }}>
            <Input value={name} placeholder={t('clients.form.new_attraction')} onChange={(event) => setName(event.target.value)} onKeyDown={(event) => event.stopPropagation()} />
            <Button type="text" icon={<PlusOutlined />} loading={busy} onClick={() => void create()}>
              {t('clients.actions.add')}
            </Button>
          </Space>
        </>
      )}
    />
  );
}

/** Ratings (several) with inline creation of a rating with name and colour. */
export function RatingSelect({ value, onChange, id }: SelectProps<number[]>) {
  const { t } = useTranslation();
  const { ratings, ratingById } = useClientReferences();
  const [name, setName] = useState('');
  const [colour, setColour] = useState('#1677ff');
  const [busy, setBusy] = useState(false);
  const create = async () => {
    if (!name.trim() || busy) return;
    setBusy(true);
    try {
      const created = await clientServices().ratings.post({ name: name.trim(), code: colour, comment: null });
      core().settings.loadConstants();
      setName('');
      onChange?.([...(value ?? []), created.id]);
    } finally {
      setBusy(false);
    }
  };
  return (
    <Select
      id={id}
      mode="multiple"
      allowClear
      optionFilterProp="label"
      value={value ?? []}
      onChange={(next) => onChange?.(next)}
      options={ratings.map((rating) => ({ value: rating.id, label: rating.name }))}
      tagRender={({ value: tick, closable, onClose }) => {
        const rating = ratingById[tick as number];
        return (
          <span style={{ marginInlineEnd: 4 }} onMouseDown={(event) => event.preventDefault()}>
            {rating ? <RatingBadge rating={rating} /> : String(tick)}
            {closable && (
              <Button type="link" size="small" onClick={onClose} style={{ padding: 0 }}>
                ×
              </Button>
            )}
          </span>
        );
      }}
      dropdownRender={(menu) => (
        <>
          {menu}
          <Divider style={{ margin: '8px 0' }} />
          <Space style={{ padding: '0 8px 4px' }}>
            <Input value={name} placeholder={t('clients.form.new_rating')} onChange={(event) => setName(event.target.value)} onKeyDown={(event) => event.stopPropagation()} />
            <ColorPicker value={colour} onChange={(next) => setColour(next.toHexString())} />
            <Button type="text" icon={<PlusOutlined />} loading={busy} onClick={() => void create()}>
              {t('clients.actions.add')}
            </Button>
          </Space>
        </>
      )}
    />
  );
}

/** The client's standing discount: the tenant's rules that are not deleted (and the one held). */
export function DiscountSelect({ value, onChange, id }: SelectProps<number | null>) {
  const rules = useDiscountRules();
  const { symbol } = moneySettings.get();
  return (
    <Select
      {...singleChoice({ value, onChange, id })}
      options={offeredRules(rules, undefined, value).map((rule) => ({ value: rule.id, label: discountLabel(rule, symbol) }))}
      data-testid="client-discount"
    />
  );
}
