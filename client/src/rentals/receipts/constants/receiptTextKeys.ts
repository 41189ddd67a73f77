// Translation keys of the printed receipt, looked up in the receipt's language.
export const RECEIPT_TEXT_KEYS = {
  talon: 'orders.receipt.talon',
  notLoseCheck: 'orders.receipt.not_lose_check',
  rentalPoint: 'orders.receipt.rental_pont',
  address: 'common.label.address',
  date: 'common.table.headers.date',
  cashier: 'orders.receipt.cashier',
  client: 'common.table.headers.client',
  phone: 'common.input.placeholder.phone_number',
  returnPeriod: 'orders.receipt.return_period',
  total: 'orders.printer.total',
  paid: 'orders.printer.paid',
  paperTotal: 'orders.receipt.total',
  paperPaid: 'orders.receipt.payed',
  comments: 'common.title.comments',
  goodRelax: 'orders.receipt.good_relax',
} as const;
