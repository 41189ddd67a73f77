import { useEffect, useState } from 'react';
import { useAppContext } from '../../../app/context/AppContext';
import { serviceCatalog } from '../../../catalog/serviceCatalog';

type TypeRecord = { id: number | string; code?: string | null };

const typeOfService = new Map<number, Promise<number | null>>();

/** A service's type id, read once per service while the program runs (a failed read is tried again next time). */
function serviceType(serviceId: number): Promise<number | null> {
  let known = typeOfService.get(serviceId);
  if (!known) {
    known = serviceCatalog()
      .get(serviceId, { params: { skip_error_handling: true, skip_loader: true } })
      .then((service) => (service.type == null ? null : Number(service.type)))
      .catch(() => {
        typeOfService.delete(serviceId);
        return null;
      });
    typeOfService.set(serviceId, known);
  }
  return known;
}

/** The code of each service's type ("delivery", "return", "two_way", ...) by service id. */
export function useServiceTypeCodes(serviceIds: number[]): Record<number, string | null> {
  const { constants } = useAppContext();
  const types = (constants?.SERVICE_TYPE ?? []) as unknown as TypeRecord[];
  const [typeIds, setTypeIds] = useState<Record<number, number | null>>({});
  const idsKey = [...new Set(serviceIds)].sort((a, b) => a - b).join(',');
  useEffect(() => {
    let live = true;
    for (const id of idsKey ? idsKey.split(',').map(Number) : []) {
      void serviceType(id).then((type) => live && setTypeIds((current) => (current[id] === type ? current : { ...current, [id]: type })));
    }
    return () => {
      live = false;
    };
  }, [idsKey]);
  return Object.fromEntries(Object.entries(typeIds).map(([id, type]) => [id, types.find((record) => Number(record.id) === type)?.code ?? null]));
}
