import { Button, Card, Modal, Space } from 'antd';
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { currencySymbol } from '../../../services/core/formats';
import { PRINTER_NOT_SELECTED, type ReceiptData } from '../../receipts';
import { ReceiptPrinterSettingsForm } from '../../receipts/components/ReceiptPrinterSettingsForm';
import { orderServices } from '../services/orderServices';
import { printReceiptDirect, printRoute, withEditorLines } from '../services/printOrderReceipt';
import type { OrderItem } from '../types/Order';
import { ReceiptView } from './ReceiptView';

const RECEIPT_STYLE = `@page{size:100% auto;margin:0}body{width:calc(100% - 16px);padding:0 8px;margin:0;font-family:monospace;font-weight:500;letter-spacing:-0.5px;font-size:10px}
div,hr{page-break-inside:avoid;page-break-after:avoid}.receipt-line{display:flex;justify-content:space-between}.receipt-title{font-size:12px;text-align:center}
.receipt-center{text-align:center}.receipt-total{text-align:right;font-size:13px}.receipt-set-unit{padding-left:12px}hr{border:0;border-top:1px dashed #000}`;

/** The browser's print of the monospace coupon, from a frame of its own. */
function printHtml(element: HTMLElement): void {
  const frame = document.createElement('iframe');
  frame.style.cssText = 'position:fixed;left:-10000px;width:400px;height:600px';
  document.body.appendChild(frame);
  const doc = frame.contentDocument!;
  doc.open();
  doc.write(`<!doctype html><html><head><style>${RECEIPT_STYLE}</style></head><body>${element.outerHTML}</body></html>`);
  doc.close();
  frame.contentWindow!.focus();
  frame.contentWindow!.print();
  setTimeout(() => frame.remove(), 1000);
}

/** Receipt buttons of the order screen: printer settings, view and print (both save first). */
export function ReceiptRow({ orderId, lines, save }: { orderId: number; lines: Record<string, OrderItem>; save(): Promise<boolean> }) {
  const { t } = useTranslation();
  const { settings } = useAppContext();
  const currency = settings?.currency;
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [viewed, setViewed] = useState<ReceiptData | null>(null);
  const [busy, setBusy] = useState<'view' | 'print' | null>(null);
  const [error, setError] = useState<string | null>(null);
  const hidden = useRef<HTMLDivElement>(null);
  const [printed, setPrinted] = useState<ReceiptData | null>(null);

  const receipt = async (): Promise<ReceiptData | null> => {
    if (!(await save())) return null;
    return withEditorLines(await orderServices().orders.onReceipt(orderId), lines);
  };

  const print = async (data: ReceiptData) => {
    if (printRoute() === 'direct') {
      try {
        await printReceiptDirect(data, currency);
      } catch (failure) {
        const text = failure instanceof Error ? failure.message : String(failure);
        if (text === PRINTER_NOT_SELECTED) setSettingsOpen(true);
        else setError(text);
      }
      return;
    }
    setPrinted(data);
    // The coupon is drawn off screen first, then handed to the browser's print.
    await new Promise((resolve) => setTimeout(resolve, 100));
    if (hidden.current) printHtml(hidden.current);
    setPrinted(null);
  };

  const run = (kind: 'view' | 'print') => async () => {
    setBusy(kind);
    try {
      const data = await receipt();
      if (data) kind === 'view' ? setViewed(data) : await print(data);
    } finally {
      setBusy(null);
    }
  };

  return (
    <Card size="small" title={t('orders.printer.receipt')} data-testid="order-receipt-row">
      <Space wrap>
        <Button onClick={() => setSettingsOpen(true)}>{t('orders.printer.open_settings')}</Button>
        <Button loading={busy === 'view'} disabled={!!busy} onClick={run('view')}>{t('common.label.open')}</Button>
        <Button loading={busy === 'print'} disabled={!!busy} onClick={run('print')}>{t('common.title.print')}</Button>
      </Space>
      <Modal open={settingsOpen} onCancel={() => setSettingsOpen(false)} footer={null} title={t('settings.printer.title')} destroyOnClose>
        <ReceiptPrinterSettingsForm />
      </Modal>
      <Modal
        open={!!viewed}
        onCancel={() => setViewed(null)}
        footer={<Button type="primary" onClick={() => viewed && void print(viewed)}>{t('common.title.print')}</Button>}
        width={360}
      >
        {viewed ? <ReceiptView data={viewed} currency={currencySymbol(currency)} /> : null}
      </Modal>
      <Modal
        open={!!error}
        title={t('orders.printer.error_title')}
        onCancel={() => setError(null)}
        footer={<Button onClick={() => { setError(null); setSettingsOpen(true); }}>{t('orders.printer.open_settings')}</Button>}
      >
        {t('orders.printer.error_message')} ({error})
      </Modal>
      <div id="receipt-wrapper" style={{ position: 'fixed', left: -10000, top: 0 }}>
        {printed ? <ReceiptView ref={hidden} data={printed} currency={currencySymbol(currency)} /> : null}
      </div>
    </Card>
  );
}
