import { Segmented } from 'antd';
import { useTranslation } from 'react-i18next';
import type { InventoryState } from '../../types/InventoryState';
import type { StateCount } from '../services/inventorizationTypes';
import type { StateChoice } from '../utils/addressQuery';

interface Props {
  states: InventoryState[];
  counts: StateCount[];
  value: StateChoice;
  onChange(choice: StateChoice): void;
}

/** "All", each condition with its count, and "Not verified". */
export function StateSelector({ states, counts, value, onChange }: Props) {
  const { t } = useTranslation();
  const countOf = (state: number | null) => counts.find((row) => (row.state ?? null) === state)?.count ?? 0;
  const options = [
    { value: 'all', label: t('inventorization.tasklist.all') },
    ...states.map((state) => ({ value: String(state.id), label: `${state.name} (${countOf(state.id)})` })),
    { value: 'unchecked', label: `${t('inventorization.tasklist.not_verified')} (${countOf(null)})` },
  ];
  return (
    <Segmented
      data-testid="stocktaking-states"
      options={options}
      value={typeof value === 'number' ? String(value) : value}
      onChange={(choice) => onChange(choice === 'all' || choice === 'unchecked' ? choice : Number(choice))}
    />
  );
}
