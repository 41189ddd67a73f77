// Stands in for a network receipt printer: a TCP listener that appends every
// byte it receives to a file, like the printer's paper.
import { appendFile, readFile, writeFile } from 'node:fs/promises';
import net from 'node:net';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function startByteSink(file) {
  await writeFile(file, Buffer.alloc(0));
  let pending = Promise.resolve();
  let connections = 0;
  const server = net.createServer((socket) => {
    connections += 1;
    socket.on('data', (chunk) => { pending = pending.then(() => appendFile(file, chunk)); });
    socket.on('error', () => {});
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    port: server.address().port,
    file,
    connections: () => connections,
    read: async () => { await pending; return readFile(file); },
    /** Waits until the file holds at least `length` bytes, then a little longer for stragglers. */
    waitFor: async (length, timeoutMs = 20000) => {
      const deadline = Date.now() + timeoutMs;
      for (;;) {
        await pending;
        const bytes = await readFile(file);
        if (bytes.length >= length) {
          await sleep(300);
          await pending;
          return readFile(file);
        }
        if (Date.now() > deadline) return bytes;
        await sleep(100);
      }
    },
    clear: async () => { await pending; await writeFile(file, Buffer.alloc(0)); },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
