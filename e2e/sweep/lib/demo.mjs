// The demo records the sweep opens (an order with lines and a client, a client with bonuses, a
// product with units and tariffs, a unit, a service), and the words of the demo data: names,
// addresses and codes the service holds are genuine on any screen, in any language.
import { apiCall, apiSignIn } from '../../browser/lib/serviceApi.mjs';
import { service } from '../../lib/programSession.mjs';
import { wordsOf } from './textChecks.mjs';

const listOf = (answer) => (Array.isArray(answer) ? answer : answer?.results ?? []);
const idOf = (value) => (value && typeof value === 'object' ? value.id : value);

// Fields of records that hold data a user typed (names, addresses, codes), never interface text.
const DATA_FIELD = /(^|_)(name|title|unique_id|article|address|email|phone|comment|description|director|bank|bik|bin|iban|iin|document_number|issuer_manual|first_name|last_name|middle_name|username|barcode|serial_number|brand|model|color|label|note|city)$/;

function dataTexts(value, into = []) {
  if (Array.isArray(value)) for (const item of value) dataTexts(item, into);
  else if (value && typeof value === 'object') {
    for (const [key, inner] of Object.entries(value)) {
      if (typeof inner === 'string' && DATA_FIELD.test(key)) into.push(inner);
      else if (inner && typeof inner === 'object') dataTexts(inner, into);
    }
  }
  return into;
}

export async function loadDemo() {
  const tokens = await apiSignIn(service.demo);
  const get = (path) => apiCall(tokens, 'GET', path);
  const texts = [];
  const read = async (path) => {
    const answer = await get(path).catch(() => null);
    dataTexts(answer, texts);
    return listOf(answer);
  };

  const orders = await read('/v1/crm/requests/?pageSize=100');
  let order = null;
  for (const candidate of orders.filter((o) => idOf(o.client))) {
    const lines = listOf(await get(`/v1/crm/requests/inventories/?request=${candidate.id}`).catch(() => []));
    if (lines.length) {
      order = candidate;
      break;
    }
  }
  if (!order) throw new Error('the demo has no order with a client and lines');
  const clients = await read('/v1/crm/clients/?pageSize=100');
  const client = clients.find((c) => c.id === idOf(order.client)) ?? { id: idOf(order.client) };
  let bonusClient = null;
  for (const candidate of clients.slice(0, 30)) {
    if (listOf(await get(`/v1/crm/clients/${candidate.id}/bonuses/`).catch(() => [])).length) {
      bonusClient = candidate;
      break;
    }
  }
  const groups = await read('/v1/crm/groups/?pageSize=100');
  let group = null;
  let unit = null;
  for (const candidate of groups) {
    const units = listOf(await get(`/v1/crm/groups/${candidate.id}/inventories/?pageSize=100`).catch(() => []));
    const tariffs = listOf(await get(`/v1/crm/tarifs/?inventory_group=${candidate.id}`).catch(() => []));
    if (units.length && tariffs.length) {
      group = candidate;
      unit = units[0];
      break;
    }
  }
  if (!group) throw new Error('the demo has no product with units and tariffs');
  const services = await read('/v1/crm/services/?pageSize=100');
  for (const path of ['/v1/crm/inventories/?pageSize=500', '/v1/crm/inventories/sets/?pageSize=100', '/v1/crm/categories/?pageSize=200',
    '/v1/crm/time_periods/', '/v1/crm/users/', '/v1/crm/inventories/states/', '/v1/crm/attraction_methods/', '/v1/crm/tarifs/?pageSize=500',
    '/v1/auth/me/', '/v1/crm/rental_points/', '/v1/crm/settings/', '/v1/crm/clients/ticks/', '/v1/crm/integrations/']) {
    await read(path);
  }
  texts.push(service.demo.email, 'Демо-прокат');
  return {
    order,
    orderStatuses: new Set(orders.map((o) => o.status)),
    client,
    bonusClient: bonusClient ?? client,
    group,
    unit,
    service: services[0] ?? { id: 0 },
    words: wordsOf(texts),
  };
}
