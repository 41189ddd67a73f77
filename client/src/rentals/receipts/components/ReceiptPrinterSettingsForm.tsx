import { Alert, Button, Form, Input, Radio, Select, Switch } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';

import type { DesktopAPI } from '../../../desktop';
import { CODE_PAGE_KEYS, CODE_PAGES, type CodePageKey } from '../constants/codePages';
import { RECEIPT_LANGUAGES, SETTINGS_TEXT_KEYS as KEYS, WIDTH_OPTIONS } from '../constants/settingsTextKeys';
import { buildTestPage } from '../layouts/buildTestPage';
import {
  readReceiptPrintMethod, readReceiptPrinterSettings, saveReceiptPrintMethod, saveReceiptPrinterSettings,
} from '../services/receiptPrinterSettings';
import { sendToPrinter } from '../services/sendToPrinter';
import type { ReceiptPrintMethod, ReceiptPrinterSettings } from '../types/ReceiptPrinterSettings';

type Props = {
  /** The desktop program's printers; absent in a browser. */
  printer?: DesktopAPI['printer'];
};

type TestOutcome = { ok: boolean; text: string } | null;

/** The receipt printer of this machine: every change is stored at once. */
export function ReceiptPrinterSettingsForm({ printer = (window as { desktopAPI?: DesktopAPI }).desktopAPI?.printer }: Props) {
  const { t } = useTranslation();
  const [method, setMethod] = useState<ReceiptPrintMethod>(readReceiptPrintMethod);
  const [settings, setSettings] = useState<ReceiptPrinterSettings>(() => readReceiptPrinterSettings());
  const [printers, setPrinters] = useState<string[]>([]);
  const [escTText, setEscTText] = useState(String(settings.escT));
  const [testing, setTesting] = useState(false);
  const [outcome, setOutcome] = useState<TestOutcome>(null);

  useEffect(() => {
    let current = true;
    // A failed list leaves the choice empty.
    printer?.list().then((names) => current && setPrinters(names), () => current && setPrinters([]));
    return () => { current = false; };
  }, [printer]);

  const change = (patch: Partial<ReceiptPrinterSettings>) => {
    const next = saveReceiptPrinterSettings(patch);
    setSettings(next);
    if (patch.codePage) setEscTText(String(next.escT));
  };

  const sendTestPage = async () => {
    setTesting(true);
    setOutcome(null);
    try {
      await sendToPrinter(buildTestPage(settings), { printer });
      setOutcome({ ok: true, text: t(KEYS.testSent) });
    } catch (error) {
      setOutcome({ ok: false, text: error instanceof Error ? error.message : String(error) });
    } finally {
      setTesting(false);
    }
  };

  return (
    <Form layout="vertical" data-testid="receipt-printer-settings">
      <Form.Item>
        <Radio.Group
          value={method}
          onChange={(event) => { saveReceiptPrintMethod(event.target.value); setMethod(event.target.value); }}
          options={[{ value: 'receipt', label: t(KEYS.direct) }, { value: 'printer', label: t(KEYS.browser) }]}
        />
      </Form.Item>
      {method === 'receipt' && printer && (
        <>
          <Form.Item label={t(KEYS.device)}>
            <Select
              value={settings.name || undefined}
              onChange={(name: string) => change({ name })}
              options={printers.map((name) => ({ value: name, label: name }))}
              notFoundContent={t(KEYS.empty)}
            />
          </Form.Item>
          <Form.Item label={t(KEYS.width)}>
            <Select value={settings.width} onChange={(width: number) => change({ width })} options={[...WIDTH_OPTIONS]} />
          </Form.Item>
          <Form.Item>
            <Select
              value={settings.lang || undefined}
              onChange={(lang: string) => change({ lang })}
              options={[...RECEIPT_LANGUAGES]}
              allowClear
            />
          </Form.Item>
          <Form.Item extra={t(KEYS.codePageHint)}>
            <Radio.Group
              value={settings.codePage}
              onChange={(event) => change({ codePage: event.target.value as CodePageKey })}
              options={CODE_PAGE_KEYS.map((key) => ({ value: key, label: CODE_PAGES[key].label }))}
            />
          </Form.Item>
          <Form.Item label={t(KEYS.codePageNumber)}>
            <Input
              inputMode="numeric"
              value={escTText}
              onChange={(event) => {
                const digits = event.target.value.replace(/\D/g, '').slice(0, 3);
                setEscTText(digits);
                if (digits && Number(digits) <= 255) change({ escT: Number(digits) });
              }}
            />
          </Form.Item>
          <Form.Item label={t(KEYS.qr)}>
            <Switch checked={settings.qr} onChange={(qr) => change({ qr })} />
          </Form.Item>
          <Button onClick={sendTestPage} loading={testing} data-testid="printer-test">
            {t(KEYS.test)}
          </Button>
          {outcome && <Alert style={{ marginTop: 12 }} type={outcome.ok ? 'success' : 'error'} message={outcome.text} />}
        </>
      )}
    </Form>
  );
}
