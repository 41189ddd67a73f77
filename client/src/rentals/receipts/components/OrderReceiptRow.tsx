import { Button, Card, Modal, Space } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ReceiptTexts } from '../layouts/buildOrderReceipt';
import { openReceiptPrinterSettings } from '../services/openReceiptPrinterSettings';
import { printOrderReceipt } from '../services/printOrderReceipt';
import { printReceiptHtml } from '../services/printReceiptHtml';
import { readReceiptPrintMethod, readReceiptPrinterSettings } from '../services/receiptPrinterSettings';
import { receiptTexts } from '../services/receiptTexts';
import { singleFlight } from '../services/singleFlight';
import type { ReceiptData } from '../types/ReceiptData';
import { saveFile } from '../../../shared/utils/saveFile';
import { elementToPng } from '../utils/elementToPng';
import { ReceiptMonospace } from './ReceiptMonospace';
import { ReceiptPaper } from './ReceiptPaper';

/** How long the off-screen receipt is drawn before it is captured or printed. */
const DRAW_DELAY_MS = 100;

type Offscreen = { data: ReceiptData; texts: ReceiptTexts; variant: 'monospace' | 'paper' };

/**
 * The order's receipt row: printer settings, view and print. View and print ask `load` for the
 * receipt (the order is saved first); print is single-flight, so a double click prints once.
 * Printing goes to the receipt printer (the program's chosen printer, or a USB printer in a
 * browser) unless the print method is the browser's print.
 */
export function OrderReceiptRow({ load }: { load(): Promise<ReceiptData | null> }) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState<'view' | 'print' | 'download' | null>(null);
  const [viewed, setViewed] = useState<{ data: ReceiptData; texts: ReceiptTexts } | null>(null);
  const [offscreen, setOffscreen] = useState<Offscreen | null>(null);
  const wrapper = useRef<HTMLDivElement>(null);
  const latestLoad = useRef(load);
  latestLoad.current = load;

  // The receipt drawn off screen in `receipt-wrapper`, handed to `use` a moment later, then removed.
  const drawn = useRef<((element: HTMLElement) => void) | null>(null);
  useEffect(() => {
    if (!offscreen) return;
    const timer = setTimeout(() => {
      const element = wrapper.current?.querySelector<HTMLElement>('#capture');
      if (element) drawn.current?.(element);
      drawn.current = null;
      setOffscreen(null);
    }, DRAW_DELAY_MS);
    return () => clearTimeout(timer);
  }, [offscreen]);
  const draw = (what: Offscreen) =>
    new Promise<HTMLElement>((resolve) => {
      drawn.current = resolve;
      setOffscreen(what);
    });

  const texts = () => receiptTexts(readReceiptPrinterSettings().lang);

  const print = useRef(
    singleFlight(async (given?: ReceiptData) => {
      const data = given ?? (await latestLoad.current());
      if (!data) return;
      if (readReceiptPrintMethod() === 'receipt') {
        await printOrderReceipt(data);
        return;
      }
      printReceiptHtml(await draw({ data, texts: await texts(), variant: 'monospace' }));
    }),
  ).current;

  const download = async (data: ReceiptData) => {
    const variant = readReceiptPrintMethod() === 'receipt' ? 'paper' : 'monospace';
    const element = await draw({ data, texts: await texts(), variant });
    saveFile(await elementToPng(element), `${t('orders.printer.rental_receipt')} ${data.id}.png`);
  };

  const run = (kind: 'view' | 'print' | 'download', work: () => Promise<unknown>) => async () => {
    setBusy(kind);
    try {
      await work();
    } finally {
      setBusy(null);
    }
  };
  const view = async () => {
    const data = await latestLoad.current();
    if (data) setViewed({ data, texts: await texts() });
  };

  return (
    <Card size="small" title={t('orders.printer.receipt')} data-testid="order-receipt-row">
      <Space wrap>
        <Button onClick={() => openReceiptPrinterSettings()} data-testid="receipt-settings">{t('orders.printer.open_settings')}</Button>
        <Button loading={busy === 'view'} disabled={!!busy} onClick={run('view', view)} data-testid="receipt-view">{t('common.label.open')}</Button>
        <Button loading={busy === 'print'} onClick={run('print', () => print())} data-testid="receipt-print">{t('common.title.print')}</Button>
      </Space>
      <Modal
        open={!!viewed}
        onCancel={() => setViewed(null)}
        width={360}
        footer={
          <Space>
            <Button loading={busy === 'download'} onClick={run('download', () => (viewed ? download(viewed.data) : Promise.resolve()))} data-testid="receipt-download">
              {t('orders.printer.download')}
            </Button>
            <Button type="primary" onClick={run('print', () => print(viewed?.data))}>{t('common.title.print')}</Button>
          </Space>
        }
      >
        {viewed ? <div data-testid="order-receipt-view"><ReceiptMonospace data={viewed.data} texts={viewed.texts} /></div> : null}
      </Modal>
      <div id="receipt-wrapper" ref={wrapper} style={{ position: 'fixed', left: -10000, top: 0 }}>
        {offscreen?.variant === 'paper' ? <ReceiptPaper data={offscreen.data} texts={offscreen.texts} /> : null}
        {offscreen?.variant === 'monospace' ? <ReceiptMonospace data={offscreen.data} texts={offscreen.texts} /> : null}
      </div>
    </Card>
  );
}
