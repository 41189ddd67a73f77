// Serves the built client like a web host would: files from the dist folder, every other
// path falls back to index.html (the client routes itself), and index.html carries the
// configuration a host injects before any page script runs.
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

function injectConfig(html, config) {
  const script = `<script>window.__TOVU_CONFIG__ = ${JSON.stringify(config).replace(/</g, '\\u003c')};</script>`;
  return html.replace('<head>', `<head>\n    ${script}`);
}

/** Starts the server; resolves with { url, origin, close }. */
export async function startStaticServer({ root, port = 0, config }) {
  const index = injectConfig(await readFile(path.join(root, 'index.html'), 'utf8'), config);
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const relative = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(root, relative);
    if (file.startsWith(root) && relative !== '/' && relative !== '/index.html') {
      try {
        const info = await stat(file);
        if (info.isFile()) {
          res.writeHead(200, {
            'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
            'Content-Length': info.size,
            'Cache-Control': 'no-cache',
          });
          createReadStream(file).pipe(res);
          return;
        }
      } catch {
        // not a file: the application's own route
      }
      if (path.extname(relative) && relative.startsWith('/assets/')) {
        res.writeHead(404).end();
        return;
      }
    }
    res.writeHead(200, { 'Content-Type': TYPES['.html'], 'Cache-Control': 'no-store' });
    res.end(index);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    url: `${origin}/`,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}
