// The service as the tests reach it directly: one-time codes it logs (started with --dev) and
// API calls for set-up steps that are not under test.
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

/** A service call as the given signed-in user; resolves with the parsed answer. */
export async function apiCall(tokens, method, path, body, tenantId = env.demo.tenant_id) {
  const response = await fetch(`${env.apiUrl}${path}`, {
    method,
    headers: {
      'Content-Type': 'application/json',
      Authorization: `Bearer ${tokens.access}`,
      ...(tenantId ? { 'X-Tenant-Id': String(tenantId) } : {}),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${text}`);
  return text ? JSON.parse(text) : null;
}
