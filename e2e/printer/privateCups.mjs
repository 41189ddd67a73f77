// A CUPS scheduler of the test's own: its configuration, spool, state and logs
// in a temporary folder, reached only through a Unix socket (point CUPS_SERVER
// at `server`). It never touches the machine's own CUPS set-up.
//
// Run as root (as in CI), cupsd still runs backends as its default user "lp";
// the folders are therefore readable by others, and the socket backend needs
// nothing more than a TCP connection.
import { execFile, spawn } from 'node:child_process';
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function cupsdConf(root, maxRequestSize) {
  return `Listen ${root}/cups.sock
MaxRequestSize ${maxRequestSize}
AccessLogLevel actions
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
`;
}

function cupsFilesConf(root) {
  return `ServerRoot ${root}/etc
RequestRoot ${root}/spool
CacheDir ${root}/cache
StateDir ${root}/state
TempDir ${root}/tmp
AccessLog ${root}/log/access_log
ErrorLog ${root}/log/error_log
PageLog ${root}/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
Printcap ${root}/printcap
Sandboxing Relaxed
`;
}

/**
 * Starts the scheduler, which refuses any request larger than `maxRequestSize`
 * part-way through reading it. Resolves with { server, root,
 * addRawQueue(name, deviceUri), jobCount(), log(), accessLog(), stop() }.
 */
export async function startPrivateCups({ maxRequestSize = '0' } = {}) {
  const root = await mkdtemp(path.join(os.tmpdir(), 'tovu-cups-'));
  await chmod(root, 0o755);
  for (const dir of ['etc', 'spool', 'cache', 'state', 'tmp', 'log']) await mkdir(path.join(root, dir));
  await writeFile(path.join(root, 'etc/cupsd.conf'), cupsdConf(root, maxRequestSize));
  await writeFile(path.join(root, 'etc/cups-files.conf'), cupsFilesConf(root));
  const server = path.join(root, 'cups.sock');

  let output = '';
  const cupsd = spawn('cupsd', ['-f', '-c', `${root}/etc/cupsd.conf`, '-s', `${root}/etc/cups-files.conf`],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  cupsd.stdout.on('data', (chunk) => { output += chunk; });
  cupsd.stderr.on('data', (chunk) => { output += chunk; });
  const exited = new Promise((resolve) => cupsd.once('exit', resolve));

  const accessLog = () => readFile(path.join(root, 'log/access_log'), 'utf8').catch(() => '');
  const log = async () => output + await readFile(path.join(root, 'log/error_log'), 'utf8').catch(() => '');
  const stop = async () => {
    if (cupsd.exitCode === null && cupsd.signalCode === null) {
      cupsd.kill('SIGTERM');
      await Promise.race([exited, sleep(5000)]);
      if (cupsd.exitCode === null && cupsd.signalCode === null) cupsd.kill('SIGKILL');
    }
    await rm(root, { recursive: true, force: true });
  };
  const client = (command, args) => run(command, ['-h', server, ...args], { env: { ...process.env, CUPS_SERVER: server } });

  // Ready once it answers on its socket.
  for (let i = 0; ; i++) {
    if (cupsd.exitCode !== null) throw new Error(`cupsd exited:\n${await log()}`);
    if (existsSync(server) && await client('lpstat', ['-r']).then(() => true, () => false)) break;
    if (i > 100) {
      await stop();
      throw new Error(`cupsd did not start:\n${await log()}`);
    }
    await sleep(100);
  }

  return {
    server,
    root,
    log,
    // One line per request that acts on a job: "... Create-Job successful-ok" and the like.
    accessLog,
    stop,
    // No model: a raw queue, the bytes go to the device untouched.
    addRawQueue: (name, deviceUri) => client('lpadmin', ['-p', name, '-v', deviceUri, '-E']),
    removeQueue: (name) => client('lpadmin', ['-x', name]),
    // Every job the scheduler has seen, finished or not.
    jobCount: async () => {
      const { stdout } = await client('lpstat', ['-W', 'all', '-o']);
      return stdout.split('\n').filter((line) => line.trim()).length;
    },
  };
}
