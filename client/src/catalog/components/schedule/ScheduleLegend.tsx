import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { asList } from '../../../services/core/api/utils/asList';
import type { InventoryState } from '../../types/InventoryState';

/** One chip per known condition in the stock-taking states. */
export function ScheduleLegend({ states }: { states: Record<string, InventoryState> }) {
  const { t } = useTranslation();
  const [rows, setRows] = useState<{ state: number }[]>([]);
  useEffect(() => {
    let alive = true;
    core()
      .api.get('/v1/crm/inventorizations/states/', { params: { skip_loader: true, skip_error_handling: true } })
      .then(({ data }) => alive && setRows(asList<{ state: number }>(data) ?? []))
      .catch(() => undefined);
    return () => {
      alive = false;
    };
  }, []);
  const known = rows.map((row) => states[String(row.state)]).filter((state): state is InventoryState => !!state);
  if (known.length === 0) return null;
  return (
    <div className="schedule-legend" data-testid="schedule-legend">
      {known.map((state) => (
        <span key={state.id} className="schedule-legend-chip">
          <span className="schedule-state-dot" style={{ background: state.color }} />
          {state.name}
          {state.disable && <em> · {t('catalog.state.not_for_rent')}</em>}
        </span>
      ))}
    </div>
  );
}
