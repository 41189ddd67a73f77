/** Makes and their models offered by the vehicle form (makes are sorted when shown). */
export const VEHICLE_MAKES: Record<string, string[]> = {
  Chevrolet: ['Cobalt', 'Lacetti', 'Nexia', 'Spark', 'Malibu', 'Onix', 'Tracker'],
  Hyundai: ['Accent', 'Elantra', 'Sonata', 'Tucson', 'Creta', 'Santa Fe'],
  Kia: ['Rio', 'Cerato', 'K5', 'Sportage', 'Seltos', 'Optima'],
  Lada: ['Granta', 'Vesta', 'Largus', 'Niva'],
  Toyota: ['Camry', 'Corolla', 'RAV4', 'Land Cruiser', 'Prius'],
  Volkswagen: ['Polo', 'Jetta', 'Passat', 'Tiguan'],
  Skoda: ['Rapid', 'Octavia', 'Kodiaq'],
  Renault: ['Logan', 'Duster', 'Sandero'],
  Nissan: ['Almera', 'Qashqai', 'X-Trail'],
  JAC: ['J7', 'JS4', 'S3'],
  Chery: ['Tiggo 4', 'Tiggo 7', 'Arrizo 8'],
  Haval: ['Jolion', 'F7', 'H6'],
};

export const makeNames = () => Object.keys(VEHICLE_MAKES).sort((a, b) => a.localeCompare(b));

/** Models of a make, matched without regard to case. */
export function modelsOf(make: string | null | undefined): string[] {
  if (!make) return [];
  const key = Object.keys(VEHICLE_MAKES).find((name) => name.toLowerCase() === make.toLowerCase());
  return key ? VEHICLE_MAKES[key] : [];
}
