// Writes the benchmark's order: 200 item lines over a month with mixed tariffs, 5 services
// and 10 discount rows of every kind, on a daily order with days off.
//   node bench/pricing/makeOrder.mjs > bench/pricing/order-200-lines.json
const lines = 200;
const pad = (n) => String(n).padStart(2, '0');
const durations = ['1 00:00:00', '01:00:00', '7 00:00:00', '12:00:00', 86400];

const inventories = Array.from({ length: lines }, (_, i) => ({
  key: `${i + 1}-${5000 + i}`,
  id: i + 1,
  type: i % 25 === 24 ? 1 : 0,
  tarif_price: `${1000 + ((i * 37) % 900)}.${pad((i * 13) % 100)}`,
  tarif_duration: durations[i % durations.length],
  start_at: `2026-03-${pad(1 + (i % 5))}T${pad(9 + (i % 4))}:30:00`,
  end_at: `2026-03-${pad(20 + (i % 9))}T${pad(10 + (i % 6))}:00:00`,
  exchange: i % 40 === 7 ? i + 2 : null,
}));
const services = Array.from({ length: 5 }, (_, i) => ({
  key: `s${i}`,
  id: 900 + i,
  tarif_price: `${500 + i * 50}`,
  tarif_duration: i % 2 ? '1 00:00:00' : '',
  one_time_payment: i === 4,
}));
const discounts = [
  { id: 1, type: 0, discount: 1, start_at: '2026-03-05', end_at: '2026-03-15' },
  { id: 2, type: 0, discount: 2, request_inventory: 10 },
  { id: 3, type: 0, discount: 3, request_inventory: 20 },
  { id: 4, type: 1, discount_amount: '500', request_inventory: 30, start_at: '2026-03-10', end_at: '2026-03-12' },
  { id: 5, type: 1, scheduled: true, scheduled_amount: '50' },
  { id: 6, type: 1, discount_amount: '2500' },
  { id: 7, type: 0, discount: 4, destination: 2 },
  { id: 8, type: 0, discount: 99, discount_amount: '150' },
  { id: 9, type: 0, discount: 2, request_service: 901 },
  { id: 10, type: 0, discount: 1, destination: 1, start_at: '2026-03-01', end_at: '2026-03-31' },
];
const discountRules = {
  1: { id: 1, name: 'Weekday', discount: '10', discount_type: 0, type: 0 },
  2: { id: 2, name: 'Regular', discount: '12.5', discount_type: 0, type: 0 },
  3: { id: 3, name: 'Gift', discount: '300', discount_type: 1, type: 1 },
  4: { id: 4, name: 'Services', discount: '5', discount_type: 0, type: 0 },
};
const order = {
  rent_start: '2026-03-01T09:00:00',
  rent_end: '2026-03-31T18:00:00',
  inventories,
  services,
  discounts,
  discountRules,
  price_delivery: '3000',
  penalty_amount: '1200.50',
  tax_percent: '12',
  tax_included: true,
  discount_combine: true,
  transaction_schedule: true,
  rest_dates: ['2026-03-08', '2026-03-15', '2026-03-22', '2026-03-29'],
  rest_duration: 4 * 86400,
  recalculate_discount_amounts: true,
};
process.stdout.write(`${JSON.stringify(order, null, 1)}\n`);
