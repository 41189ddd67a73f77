import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { ClientExportButton } from '../../../clients/components/ClientExportButton';
import { EVERY_PAGE_SIZE, readEveryPage, type ReadEveryPageOptions } from '../../../services/core/api/readEveryPage';
import type { CustomFieldDefinition } from '../../../services/core/settings/types/settingsTypes';
import { orderServices } from '../services/orderServices';
import { orderExportTable } from '../utils/orderExport';

/** Exports the whole filtered list (every page) through the table export. */
export function OrderListExport({ query, count, customFields }: { query: Record<string, unknown>; count: number; customFields: CustomFieldDefinition[] }) {
  const { t } = useTranslation();
  const { settings, access } = useAppContext();
  if (!access.hasTypePerm('export')) return null;
  const options = {
    t,
    singleInventory: !!settings?.order_single_inventory,
    cars: !!settings?.feature_inventory_car,
    customFields,
  };
  const getData = async (reading: ReadEveryPageOptions) => {
    if (!count) return [];
    const all = await readEveryPage((page) => orderServices().orders.list({ ...query, page, pageSize: EVERY_PAGE_SIZE, skip_error_handling: false }), reading);
    return orderExportTable(all.results, options).rows;
  };
  return (
    <span data-testid="orders-export">
      <ClientExportButton getData={getData} columns={orderExportTable([], options).columns} name={t('orders.export.name')} />
    </span>
  );
}
