// One-time codes as the service (started with --dev) logs the mail it queues.
import { readFileSync } from 'node:fs';
import { env } from './environment.mjs';

/** The latest code mailed to `to` of that kind, waiting for it to appear. */
export async function mailedCode(to, kind, { after = 0, timeoutMs = 10000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const lines = readFileSync(env.serviceLog, 'utf8').split('\n');
    const found = lines
      .map((line) => {
        try {
          return JSON.parse(line);
        } catch {
          return null;
        }
      })
      .filter((entry) => entry?.event === 'mail_queued' && entry.to === to && entry.kind === kind && entry.code)
      .filter((entry) => Date.parse(entry.ts) >= after)
      .pop();
    if (found) return found.code;
    if (Date.now() > deadline) throw new Error(`no ${kind} mail to ${to}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Signs in over the API (for set-up steps that are not under test). */
export async function apiSignIn({ email, password } = env.demo) {
  const response = await fetch(`${env.apiUrl}/v1/auth/login/`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ username: email, password }),
  });
  if (!response.ok) throw new Error(`sign-in failed: ${response.status}`);
  return response.json();
}
