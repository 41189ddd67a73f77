// The booking schedule of the demo catalogue: bars in the Almaty day columns, endless paging.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { signIn, useClient } from '../../browser/lib/browserSession.mjs';
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';

const DAY_MS = 86400000;
const ALMATY_OFFSET_MS = 5 * 3600000;
const DAY_WIDTH = 56;
const NAME_COLUMN = 240;

/** The Almaty day `days` from today as "YYYY-MM-DD". */
const almatyDay = (days) => new Date(Date.now() + ALMATY_OFFSET_MS + days * DAY_MS).toISOString().slice(0, 10);

/** Days (with the fraction) from the period start to a moment, on the Almaty clock. */
function almatyOffset(periodStart, iso) {
  const local = new Date(Date.parse(iso) + ALMATY_OFFSET_MS);
  const whole = (Date.parse(local.toISOString().slice(0, 10)) - Date.parse(periodStart)) / DAY_MS;
  return whole + local.getUTCHours() / 24 + local.getUTCMinutes() / 1440;
}

describe('booking schedule', { timeout: 180000 }, () => {
  const client = useClient(before, after);
  const start = almatyDay(-20);
  const end = almatyDay(20);
  let units;

  before(async () => {
    const tokens = await apiSignIn();
    const answer = await apiCall(tokens, 'GET', `/v1/crm/inventories/schedules/?start_at=${start}&end_at=${end}&disabled=false&page=1&pageSize=20`);
    units = answer.results;
    assert.ok(answer.count > 20, `the demo catalogue has more than one page of units (${answer.count})`);
    assert.ok(units.some((unit) => unit.schedules.length > 0), 'the demo units have bookings');
  });

  it('draws each booking from its Almaty start day and hour, and never a request', async () => {
    const { page, site } = client;
    await signIn(page, site.origin);
    await page.goto(`${site.origin}/catalog/schedule?start_at=${start}&end_at=${end}`);
    await page.getByTestId('schedule-grid').waitFor();
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="schedule-row"]').length > 0);
    assert.equal(await page.getByTestId('schedule-grid').getAttribute('data-days'), '41');

    let checked = 0;
    for (const unit of units.slice(0, 8)) {
      await page.locator(`[data-testid="schedule-row"][data-unit="${unit.id}"]`).waitFor();
      const row = page.locator(`[data-testid="schedule-bars"][data-unit="${unit.id}"]`);
      for (const booking of unit.schedules) {
        const bar = row.locator(`[data-testid="schedule-bar"][data-request="${booking.request_id}"]`);
        if (booking.request_status === 0) {
          assert.equal(await bar.count(), 0, `request ${booking.request_id} is not drawn`);
          continue;
        }
        const startDay = Math.max(0, almatyOffset(start, booking.rent_start));
        // Bars left of the visible days are not rendered: bring the start into view first.
        await page.getByTestId('schedule-grid').evaluate((grid, left) => (grid.scrollLeft = Math.max(0, left - 200)), startDay * DAY_WIDTH);
        await bar.first().waitFor();
        const left = await bar.first().evaluate((element) => parseFloat(element.style.left));
        // Bars sit in a strip that begins after the unit column.
        const stripLeft = await bar.first().evaluate((element) => parseFloat(element.parentElement.style.left));
        assert.equal(stripLeft, NAME_COLUMN);
        assert.ok(Math.abs(left - startDay * DAY_WIDTH) < 0.5, `order ${booking.request_id} starts at ${left}, expected ${startDay * DAY_WIDTH}`);
        checked++;
      }
    }
    assert.ok(checked > 0, 'some bookings were checked');
  });

  it('the day header matches the period and today is marked', async () => {
    const { page } = client;
    await page.getByTestId('schedule-grid').evaluate((grid) => (grid.scrollLeft = 20 * 56 - 300));
    const today = page.locator(`.schedule-day.is-today[data-date="${almatyDay(0)}"]`);
    await today.waitFor();
    await page.getByTestId('schedule-now').waitFor();
  });

  it('scrolling to the end loads the next 20 units', async () => {
    const { page } = client;
    const count = page.getByTestId('schedule-count');
    assert.equal(await count.getAttribute('data-shown'), '20');
    const total = Number(await count.getAttribute('data-count'));
    await page.getByTestId('schedule-grid').evaluate((grid) => (grid.scrollTop = grid.scrollHeight));
    // The rows of the whole filter are reserved, so the jump to the end keeps loading pages up to there.
    await page.waitForFunction((expected) => Number(document.querySelector('[data-testid="schedule-count"]')?.getAttribute('data-shown')) >= expected, Math.min(40, total));
    await page.getByTestId('schedule-grid').evaluate((grid) => (grid.scrollTop = grid.scrollHeight));
    const lastId = await page.locator('[data-testid="schedule-row"]').last().getAttribute('data-unit');
    assert.ok(Number(lastId) > 0);
  });

  it('the address keeps the period and a search narrows the units', async () => {
    const { page } = client;
    const url = new URL(page.url());
    assert.equal(url.searchParams.get('start_at'), start);
    assert.equal(url.searchParams.get('end_at'), end);
    await page.getByTestId('schedule-search').locator('xpath=descendant-or-self::input').first().fill('Sony A7');
    await page.waitForFunction(() => new URL(location.href).searchParams.get('search') === 'Sony A7');
    await page.waitForFunction(() => Number(document.querySelector('[data-testid="schedule-count"]')?.getAttribute('data-count')) <= 4);
    // The count can arrive a frame before the rows of the narrowed list are drawn.
    await page.waitForFunction(() => {
      const names = [...document.querySelectorAll('.schedule-name-title')].map((node) => node.textContent);
      return names.length > 0 && names.every((name) => name.includes('Sony A7'));
    });
  });

  it('on a phone each unit is a card that unfolds into a day strip and its bookings, and a booking opens its order', async () => {
    const { page, site } = client;
    const unit = units.find((candidate) => candidate.schedules.some((booking) => booking.request_status !== 0));
    const shown = unit.schedules.filter((booking) => booking.request_status !== 0);
    await page.setViewportSize({ width: 390, height: 844 });
    try {
      await page.goto(`${site.origin}/catalog/schedule?start_at=${start}&end_at=${end}`);
      const card = page.locator(`[data-testid="schedule-card"][data-unit="${unit.id}"]`);
      await card.locator('button[aria-expanded="false"]').click();
      assert.equal(await card.getByTestId('schedule-strip').locator('.schedule-strip-day').count(), 41);
      assert.ok((await card.locator('.schedule-strip-part').count()) > 0, 'the strip paints the booked days');
      const lines = card.getByTestId('schedule-card-booking');
      assert.deepEqual(await lines.evaluateAll((all) => all.map((line) => Number(line.getAttribute('data-request')))), shown.map((booking) => booking.request_id));
      await lines.first().click();
      await page.waitForURL(new RegExp(`/orders/${shown[0].request_id}$`));
    } finally {
      await page.setViewportSize({ width: 1280, height: 800 });
    }
  });
});
