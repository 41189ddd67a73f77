// Receipts printed from the program's real page reach a printer through a real
// CUPS scheduler, byte for byte.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchHost } from '../../host/launchHost.mjs';
import { startByteSink } from '../byteSink.mjs';
import { JOB_STATE, jobStates } from '../ippJobStates.mjs';
import { startPrivateCups } from '../privateCups.mjs';
import { installReceipts } from '../receiptsBundle.mjs';

const QUEUE = 'Receipts';
// Receipts are a few kilobytes; a larger job is cut off by the scheduler part-way.
const MAX_REQUEST_SIZE = 256 * 1024;

describe('raw printing through CUPS', { timeout: 240000 }, () => {
  let dir;
  let cups;
  let sink;
  let host;
  before(async () => {
    dir = await mkdtemp(path.join(os.tmpdir(), 'tovu-printer-'));
    sink = await startByteSink(path.join(dir, 'paper.bin'));
    cups = await startPrivateCups({ maxRequestSize: String(MAX_REQUEST_SIZE) });
    await cups.addRawQueue(QUEUE, `socket://127.0.0.1:${sink.port}`);
    host = await launchHost({ env: { CUPS_SERVER: cups.server } });
    await installReceipts(host.page);
  });
  after(async () => {
    await host?.kill();
    await cups?.stop();
    await sink?.close();
    if (dir) await rm(dir, { recursive: true, force: true });
  });

  // Settles a command in the page; returns { value } or { error }.
  const invoke = (command, args) => host.page.evaluate(async (command, args) => {
    try {
      return { value: await window.__receiptsUnderTest.invoke(command, args) };
    } catch (error) {
      return { error: String(error?.message ?? error) };
    }
  }, command, args);

  it('lists the scheduler\'s queues', async () => {
    const listed = await host.page.evaluate(() => window.desktopAPI.printer.list());
    assert.deepEqual(listed, [QUEUE]);
  });

  it('puts exactly the builder\'s bytes on the paper', async () => {
    const built = await host.page.evaluate(async (queue) => {
      const { EscPosBuilder } = window.__receiptsUnderTest;
      const picture = Array.from({ length: 30 }, (_, y) => Array.from({ length: 64 }, (_, x) => (x + y) % 3 === 0));
      const bytes = new EscPosBuilder({ width: 48, codePage: 'cp866' })
        .text('Талон 12345', { align: 'center', bold: true, double: true })
        .qr('order:12345')
        .text('Не теряйте чек!', { align: 'center' })
        .rule()
        .text('Пункт проката: Қазақ «Велосипеды» — Абая 10')
        .row('1) Велосипед x 2', '₸ 12 000.00')
        .rule('=')
        .row('Итого', '₸ 12 000.00', { bold: true })
        .image(picture)
        .feed(3)
        .cut()
        .bytes();
      await window.desktopAPI.printer.print(queue, bytes);
      return Array.from(bytes);
    }, QUEUE);
    const paper = await sink.waitFor(built.length);
    assert.deepEqual([...paper], built);
    await sink.clear();
  });

  it('prints an order receipt with the stored settings, and asks for a printer first', async () => {
    const jobsBefore = await cups.jobCount();
    const outcome = await host.page.evaluate(async (queue) => {
      const { buildOrderReceipt, readReceiptPrinterSettings, saveReceiptPrinterSettings, sendToPrinter } = window.__receiptsUnderTest;
      localStorage.removeItem('receipt-thermal');
      const order = {
        id: 77, rental_point_name: 'Абая 10', rental_point_address: '', rent_start: '2026-03-01T04:30:00Z',
        rent_end: '2026-03-02T04:30:00Z', manager: 'Айгүл', client_name: 'Иван', client_phone: '+7 701 000 00 00',
        sets: [], groups: [{ name: 'Велосипед', count: 2, price_discount: '12000' }], services: [],
        price_discount: '12000', paid_amount: '5000', comment_list: ['<p>Шлем</p>'],
      };
      const texts = { t: (key) => key, currency: '₸', webAddress: 'https://tovu.cloud' };
      const unselected = await sendToPrinter(Uint8Array.of(1)).then(() => 'printed', (error) => error.message);
      saveReceiptPrinterSettings({ name: queue, width: 32, codePage: 'kz1048' });
      const bytes = buildOrderReceipt(order, readReceiptPrinterSettings(), texts);
      await sendToPrinter(bytes);
      return { unselected, bytes: Array.from(bytes) };
    }, QUEUE);
    assert.equal(outcome.unselected, 'printer_not_selected');
    assert.deepEqual([...(await sink.waitFor(outcome.bytes.length))], outcome.bytes);
    assert.equal(await cups.jobCount(), jobsBefore + 1);
    await sink.clear();
  });

  it('passes every byte value through unchanged', async () => {
    const all = Array.from({ length: 512 }, (_, i) => i % 256);
    assert.deepEqual(await invoke('printer_print', { name: QUEUE, data: all }), { value: null });
    assert.deepEqual([...(await sink.waitFor(all.length))], all);
    await sink.clear();
  });

  it('accepts an empty job', async () => {
    const jobsBefore = await cups.jobCount();
    assert.deepEqual(await invoke('printer_print', { name: QUEUE, data: [] }), { value: null });
    assert.equal(await cups.jobCount(), jobsBefore + 1);
  });

  it('cancels a job the scheduler stopped taking part-way, so no half receipt prints', async () => {
    const big = Array.from({ length: 4 * MAX_REQUEST_SIZE }, (_, i) => (i * 7) % 256);
    const outcome = await invoke('printer_print', { name: QUEUE, data: big });
    assert.match(outcome.error ?? '', /\(os error \d+\)$/, JSON.stringify(outcome).slice(0, 200));
    const last = (await jobStates(cups.server, QUEUE)).at(-1);
    assert.ok([JOB_STATE.canceled, JOB_STATE.aborted].includes(last.state), JSON.stringify(last));
    // The scheduler cut the document off, and the program then cancelled the job itself.
    const log = await cups.accessLog();
    assert.match(log, /" 413 \d+ Send-Document [^\n]*\n(.*\n)*.*Cancel-Job successful-ok/, log);
    assert.equal((await sink.read()).length, 0);
  });

  it('rejects a call without data before anything reaches the scheduler', async () => {
    const jobsBefore = await cups.jobCount();
    const outcome = await invoke('printer_print', { name: QUEUE });
    assert.match(outcome.error, /`data`/);
    assert.equal(await cups.jobCount(), jobsBefore);
  });

  it('rejects an unknown printer with the system\'s code', async () => {
    const jobsBefore = await cups.jobCount();
    const outcome = await invoke('printer_print', { name: 'NoSuchPrinter', data: [0x1b, 0x40] });
    assert.match(outcome.error, /^.+ \(os error 1030\)$/);
    assert.equal(await cups.jobCount(), jobsBefore);
  });

  it('lists no printers as an empty list', async () => {
    await cups.removeQueue(QUEUE);
    assert.deepEqual(await invoke('printer_list', {}), { value: [] });
  });

  it('reports a stopped scheduler as an error, not as no printers', async () => {
    await cups.stop();
    const listed = await invoke('printer_list', {});
    assert.match(listed.error ?? '', /\(os error \d+\)$/, JSON.stringify(listed));
    const printed = await invoke('printer_print', { name: QUEUE, data: [1] });
    assert.match(printed.error ?? '', /\(os error \d+\)$/, JSON.stringify(printed));
  });
});
