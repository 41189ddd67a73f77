import type { VehicleType } from '../types/Inventory';

/** The automatic name of a vehicle: make and model joined by a space. */
export const vehicleName = (brand?: string | null, model?: string | null) => `${brand ?? ''} ${model ?? ''}`.trim();

/** The name follows make and model until the user types one of their own. */
export function followVehicleName(name: string | null | undefined, previousAuto: string, nextAuto: string): string {
  const current = (name ?? '').trim();
  return current === '' || current === previousAuto ? nextAuto : (name ?? '');
}

/** Fields a change of vehicle type empties (they do not apply to the new type). */
export function fieldsClearedFor(type: VehicleType): string[] {
  switch (type) {
    case 'CAR':
      return ['extra.vin'];
    case 'MOTORCYCLE':
      return ['car.brand', 'car.model', 'extra.total_distance', 'extra.color', 'extra.made'];
    case 'SCOOTER':
      return ['car.brand', 'car.model', 'car.number', 'car.tech_passport', 'extra.total_distance', 'extra.color', 'extra.made'];
  }
}
