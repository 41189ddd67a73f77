// Translation keys of the receipt printer settings.
export const SETTINGS_TEXT_KEYS = {
  title: 'settings.printer.title',
  direct: 'settings.printer.direct',
  browser: 'settings.printer.browser',
  device: 'settings.printer.device',
  empty: 'settings.printer.empty',
  width: 'settings.printer.width_option',
  codePageNumber: 'settings.printer.code_page_number',
  codePageHint: 'settings.printer.code_page_hint',
  qr: 'settings.printer.qr',
  test: 'settings.printer.test',
  testSent: 'settings.printer.test_sent',
} as const;

export const RECEIPT_LANGUAGES = [
  { value: 'ru', label: 'Русский' },
  { value: 'en', label: 'English' },
  { value: 'kk', label: 'Қазақша' },
] as const;

export const WIDTH_OPTIONS = [
  { value: 32, label: '58 mm · 32' },
  { value: 48, label: '80 mm · 48' },
  { value: 42, label: '80 mm · 42' },
] as const;
