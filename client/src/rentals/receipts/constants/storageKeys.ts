// Local storage keys of the receipt printer preferences of this machine.
export const RECEIPT_PRINTER_SETTINGS_KEY = 'receipt-thermal';
export const RECEIPT_PRINT_METHOD_KEY = 'receipt-type';
