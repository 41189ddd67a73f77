import { useTranslation } from 'react-i18next';
import type { SetItem } from '../types/InventorySet';
import { availabilityBadge } from '../utils/setAvailability';

const figure = (value: number) => (Number.isFinite(value) ? String(value) : '∞');

/** "free/total Free", green while both are above 0, red otherwise; "No components" without items. */
export function SetAvailabilityBadge({ items }: { items: SetItem[] | null | undefined }) {
  const { t } = useTranslation();
  const badge = availabilityBadge(items);
  if (badge.kind === 'none') return <span className="catalog-availability is-none" data-testid="set-availability">{t('sets.table.no_components')}</span>;
  return (
    <span className={`catalog-availability ${badge.available ? 'is-free' : 'is-none'}`} data-testid="set-availability">
      {figure(badge.free)}/{figure(badge.total)} {t('groups.table.availability.free')}
    </span>
  );
}
