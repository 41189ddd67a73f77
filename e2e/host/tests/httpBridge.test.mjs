// The axios adapter in the program's real page, through the host's HTTP client,
// against local HTTP peers; and the checks every command call passes.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launchHost } from '../launchHost.mjs';
import { installBridge, startPeer } from '../support.mjs';

describe('native HTTP adapter and commands', { timeout: 180000 }, () => {
  let host;
  let peer;        // on 127.0.0.1: inside the scope
  let service;     // on 127.0.0.2: reachable only as the configured service
  let outsider;    // on 127.0.0.3: outside the scope
  before(async () => {
    [peer, service, outsider] = await Promise.all([startPeer(), startPeer('127.0.0.2'), startPeer('127.0.0.3')]);
    host = await launchHost({ args: ['--api-url', service.url] });
    await installBridge(host.page);
  });
  after(async () => {
    await host?.kill();
    await Promise.all([peer, service, outsider].map((p) => p?.close()));
  });

  // Runs one request in the page; returns what it settled with.
  const request = (config) =>
    host.page.evaluate(async (config) => {
      const { axios, nativeHttpAdapter } = window.__bridgeUnderTest;
      const http = axios.create({ adapter: nativeHttpAdapter });
      const started = Date.now();
      try {
        const response = await http.request(config);
        return { status: response.status, data: response.data, headers: response.headers, ms: Date.now() - started };
      } catch (error) {
        return { error: error.message, code: error.code, status: error.response?.status, data: error.response?.data, ms: Date.now() - started };
      }
    }, config);

  it('resolves 204 with empty data and rejects 404 and 502 with axios codes', async () => {
    const noContent = await request({ baseURL: peer.url, url: '/status/204', method: 'delete' });
    assert.deepEqual([noContent.status, noContent.data], [204, '']);
    const notFound = await request({ baseURL: peer.url, url: 'status/404' });
    assert.deepEqual([notFound.error, notFound.code, notFound.status],
      ['Request failed with status code 404', 'ERR_BAD_REQUEST', 404]);
    const badGateway = await request({ baseURL: peer.url, url: '/status/502' });
    assert.deepEqual([badGateway.error, badGateway.code, badGateway.status],
      ['Request failed with status code 502', 'ERR_BAD_RESPONSE', 502]);
  });

  it('hands every refused request over as its response with the full body', async () => {
    // What the service answers to refused saves, filters and overloads; one body spans several reads.
    const cases = [
      [400, { detail: 'Неверный фильтр', code: 'invalid_filter' }],
      [401, { detail: 'Учётные данные не были предоставлены.', code: 'token_not_valid' }],
      [403, { detail: 'У вас нет прав на это действие.' }],
      [404, { detail: 'Страница не найдена.' }],
      [409, { iin: ['Клиент с таким ИИН уже существует'] }],
      [413, { detail: 'x'.repeat(3 * 1024 * 1024) }],
      [422, { phone: ['Неверный номер'], name: ['Обязательное поле.'] }],
      [429, { detail: 'Слишком много запросов.' }],
      [500, { detail: 'Внутренняя ошибка' }],
      [502, '<html><body>Bad Gateway</body></html>'],
    ];
    for (const [status, body] of cases) {
      const text = typeof body === 'string' ? body : JSON.stringify(body);
      const result = await request({ baseURL: peer.url, url: `/status/${status}`, method: 'post', data: text,
        headers: { 'Content-Type': 'text/plain' }, responseType: 'text' });
      assert.deepEqual(
        [result.status, result.code, result.error, result.data?.length, result.data === text],
        [status, status < 500 ? 'ERR_BAD_REQUEST' : 'ERR_BAD_RESPONSE', `Request failed with status code ${status}`, text.length, true],
        `status ${status}`);
    }
  });

  it('sends the query, headers, origin and body as configured', async () => {
    const echoed = await request({
      baseURL: `${peer.url}/`, url: '/echo', method: 'post', params: { ids: [1, 2], page: null },
      data: { name: 'Canon 5D' }, headers: { 'X-Tenant-Id': '12', Origin: 'https://elsewhere.example' },
    });
    assert.equal(echoed.status, 200);
    assert.equal(echoed.headers['x-echo'], 'yes');
    const seen = echoed.data;
    assert.equal(seen.method, 'POST');
    assert.equal(seen.url, '/echo?ids=1%2C2');
    assert.equal(seen.headers['x-tenant-id'], '12');
    assert.equal(seen.headers.origin, 'https://app.tovu.cloud');
    assert.equal(seen.headers.referer, 'https://app.tovu.cloud/');
    assert.match(seen.headers['content-type'], /^application\/json/);
    assert.deepEqual(JSON.parse(seen.body), { name: 'Canon 5D' });
  });

  it('lets the transport write the boundary of a multipart upload', async () => {
    const seen = await host.page.evaluate(async (url) => {
      const { axios, nativeHttpAdapter } = window.__bridgeUnderTest;
      const form = new FormData();
      form.append('photo', new Blob([new Uint8Array([0, 1, 2, 255])]), 'p.bin');
      const response = await axios.create({ adapter: nativeHttpAdapter })
        .patch(url, form, { headers: { 'Content-Type': 'multipart/form-data' } });
      return response.data;
    }, `${peer.url}/echo`);
    assert.match(seen.headers['content-type'], /^multipart\/form-data; boundary=/);
    assert.ok(seen.body.includes('\u0000\u0001\u0002\u00ff'));
  });

  it('streams a large body in chunks', async () => {
    const size = await host.page.evaluate(async (url) => {
      const { axios, nativeHttpAdapter } = window.__bridgeUnderTest;
      const response = await axios.create({ adapter: nativeHttpAdapter }).get(url, { responseType: 'arraybuffer' });
      return response.data.byteLength;
    }, `${peer.url}/big`);
    assert.equal(size, 48 * 64 * 1024);
  });

  it('times out a silent peer with ECONNABORTED', async () => {
    const result = await request({ url: `${peer.url}/silent`, timeout: 3000 });
    assert.deepEqual([result.error, result.code], ['timeout of 3000ms exceeded', 'ECONNABORTED']);
    assert.ok(result.ms >= 2900 && result.ms < 8000, `took ${result.ms} ms`);
  });

  it('cancels on the caller\'s signal', async () => {
    const result = await host.page.evaluate(async (url) => {
      const { axios, nativeHttpAdapter } = window.__bridgeUnderTest;
      const controller = new AbortController();
      setTimeout(() => controller.abort(), 200);
      try {
        await axios.create({ adapter: nativeHttpAdapter }).get(url, { signal: controller.signal });
        return {};
      } catch (error) {
        return { error: error.message, code: error.code };
      }
    }, `${peer.url}/silent`);
    assert.deepEqual(result, { error: 'canceled', code: 'ERR_CANCELED' });
  });

  it('reaches the configured service but refuses hosts outside the scope', async () => {
    const toService = await request({ baseURL: service.url, url: '/status/204' });
    assert.equal(toService.status, 204);
    const refused = await request({ url: `${outsider.url}/echo` });
    assert.equal(refused.code, 'ERR_NETWORK');
    assert.match(refused.error, /not allowed/);
    const followed = await request({ url: `${peer.url}/redirect?to=${encodeURIComponent(`${service.url}/echo`)}` });
    assert.deepEqual([followed.status, followed.data?.url], [200, '/echo'], JSON.stringify(followed));
    const redirected = await request({ url: `${peer.url}/redirect?to=${encodeURIComponent(`${outsider.url}/echo`)}` });
    assert.equal(redirected.code, 'ERR_NETWORK');
    assert.deepEqual(outsider.hits, []);
  });

  it('rejects a missing or mistyped argument naming it, and commands outside the permission set', async () => {
    const outcomes = await host.page.evaluate(async () => {
      const { invoke } = window.__bridgeUnderTest;
      const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
      return Promise.all([
        settle(invoke('opener_open_url', {})),
        settle(invoke('opener_open_url', { url: 5 })),
        settle(invoke('opener_open_url', { url: 'file:///etc/passwd' })),
        settle(invoke('http_fetch_send', { rid: 'one' })),
        settle(invoke('window_set_title', { title: 'x' })),
        settle(invoke('no_such_command')),
        settle(invoke('app_version')),
        settle(invoke('store_set', { path: 'prefs.json', key: 'printer', value: { name: 'POS-80' } })
          .then(() => invoke('store_get', { path: 'prefs.json', key: 'printer' }))),
        settle(invoke('store_set', { path: '../escape.json', key: 'k', value: 1 })),
      ]);
    });
    assert.deepEqual(outcomes.slice(0, 2), [
      { error: 'command opener_open_url: missing required argument `url`' },
      { error: 'command opener_open_url: invalid argument `url`: expected a string' },
    ]);
    assert.match(outcomes[2].error, /not allowed/);
    assert.equal(outcomes[3].error, 'command http_fetch_send: invalid argument `rid`: expected an integer of at least 1');
    assert.deepEqual(outcomes[4], { error: 'command window_set_title not allowed by the window\'s permissions' });
    assert.deepEqual(outcomes[5], { error: 'command no_such_command not found' });
    assert.match(outcomes[6].value, /^\d+\.\d+\.\d+/);
    assert.deepEqual(outcomes[7], { value: { name: 'POS-80' } });
    assert.deepEqual(outcomes[8], { error: 'invalid store name: ../escape.json' });
  });
});
