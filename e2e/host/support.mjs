// Shared pieces of the page-level tests.
import http from 'node:http';

import { buildBridgeBundle } from './bridgeBundle.mjs';

let bundle;
/** Puts the client's desktop bridge (and axios) into the page as window.__bridgeUnderTest. */
export async function installBridge(page) {
  bundle ??= await buildBridgeBundle();
  await page.evaluate(bundle);
  await page.waitForFunction(() => '__bridgeUnderTest' in window);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * A local HTTP peer: /status/<code> (answers a request body back), /echo (request as JSON), /silent (never
 * answers), /big (3 MB in chunks), /redirect?to=<url>. Resolves with
 * { url, hits, close }.
 */
export async function startPeer(host = '127.0.0.1') {
  const hits = [];
  const open = new Set();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://peer');
    hits.push(req.url);
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => {
      const body = Buffer.concat(chunks);
      if (url.pathname.startsWith('/status/')) {
        const status = Number(url.pathname.slice(8));
        res.writeHead(status, { 'Content-Type': 'application/json' });
        // A request body is answered back as the response body.
        const answer = body.length ? body : JSON.stringify({ detail: `status ${status}` });
        res.end(status === 204 || status === 304 ? undefined : answer);
      } else if (url.pathname === '/echo') {
        res.writeHead(200, { 'Content-Type': 'application/json', 'X-Echo': 'yes' });
        res.end(JSON.stringify({ method: req.method, url: req.url, headers: req.headers, body: body.toString('latin1') }));
      } else if (url.pathname === '/silent') {
        open.add(res); // answers never
      } else if (url.pathname === '/big') {
        res.writeHead(200, { 'Content-Type': 'application/octet-stream' });
        const piece = Buffer.alloc(64 * 1024, 7);
        let sent = 0;
        const pump = () => {
          while (sent < 48) {
            sent += 1;
            if (!res.write(piece)) return res.once('drain', pump);
          }
          res.end();
        };
        pump();
      } else if (url.pathname === '/redirect') {
        res.writeHead(302, { Location: url.searchParams.get('to') });
        res.end();
      } else {
        res.writeHead(404);
        res.end();
      }
    });
  });
  await new Promise((resolve) => server.listen(0, host, resolve));
  return {
    url: `http://${host}:${server.address().port}`,
    hits,
    close: () => {
      for (const res of open) res.destroy();
      server.closeAllConnections?.();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
