import { Button } from 'antd';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { CheckDialog } from './CheckDialog';
import { HistoryTable } from './HistoryTable';

/** Every check of the tenant, with a new check of any unit. */
export default function HistoryTab() {
  const { t } = useTranslation();
  const { filters, setFilters } = useAddressFilters();
  const [checking, setChecking] = useState(false);
  const [reloadKey, setReloadKey] = useState(0);
  return (
    <>
      <HistoryTable
        filters={filters}
        setFilters={setFilters}
        reloadKey={reloadKey}
        toolbar={<Button type="primary" onClick={() => setChecking(true)} data-testid="history-check-add">{t('inventorization.check.add')}</Button>}
      />
      {checking && <CheckDialog onClose={() => setChecking(false)} onSaved={() => setReloadKey((key) => key + 1)} />}
    </>
  );
}
