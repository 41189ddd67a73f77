// What a screen must never show a user: broken values, raw translation keys, text of the
// other language, a connection message while the service is up. Pure functions over the
// screen's visible text, so they are tested on their own (tests/textChecks.test.mjs).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

function flatten(tree, prefix = '', into = new Map()) {
  for (const [key, value] of Object.entries(tree)) {
    if (value && typeof value === 'object') flatten(value, `${prefix}${key}.`, into);
    else into.set(`${prefix}${key}`, String(value));
  }
  return into;
}

/** The translation keys of the client (Russian is the reference language). */
export function loadTranslationKeys(root = repoRoot) {
  const ru = JSON.parse(readFileSync(path.join(root, 'client/public/locales/ru/translation.json'), 'utf8'));
  const keys = flatten(ru);
  return { keys: new Set(keys.keys()), namespaces: new Set(Object.keys(ru)) };
}

const BROKEN_VALUES = [
  ['Invalid Date', /Invalid Date/],
  ['NaN', /(?<![\p{L}\d])NaN(?![\p{L}\d])/u],
  ['undefined', /(?<![\p{L}\d])undefined(?![\p{L}\d])/u],
  ['[object Object]', /\[object Object\]/],
];

// The ApiClient's connection messages; none may show while the service answers.
export const CONNECTION_MESSAGES = {
  ru: ['Проблема с подключением', 'Нет связи с сервером'],
  en: ['Connection problem', 'The server could not be reached', 'No connection to the server'],
};

/**
 * Latin words that are not English text on a Russian screen: brand and product names, units,
 * currency and document codes, file formats. Everything else Latin on a Russian screen is an
 * untranslated text (demo data is allowed separately, from what the service holds).
 */
export const LATIN_ALLOWED = new Set([
  // brands and outside services the interface names
  'Tovu', 'Google', 'Apple', 'Wallet', 'WhatsApp', 'Wazzup', 'Wialon', 'Kaspi', 'Pay', 'Binotel', 'Ringostat',
  'Yandex', 'Telegram', 'Instagram', 'Ably', 'Sentry', 'NCALayer', 'eGov', 'Mobile', 'Business', 'Smart', 'POS',
  'Excel', 'Windows', 'Android', 'iOS', 'Chrome', 'Cloudflare', 'Turnstile', 'Amplitude', 'AI', 'MCP', 'GPS', 'SMS',
  // codes: currencies, documents, identifiers, formats
  'KZT', 'RUB', 'USD', 'EUR', 'IIN', 'BIN', 'ID', 'QR', 'CSV', 'TSV', 'XLSX', 'PDF', 'PNG', 'JPG', 'JPEG', 'SVG',
  'HTML', 'URL', 'API', 'VIN', 'IBAN', 'BIC', 'SKU', 'ESC', 'IP', 'csv', 'tsv', 'xlsx', 'xls',
  // the Russian way of writing it
  'E-mail',
  // the build stamp's label, which stands as it is in every language
  'build',
  // units
  'px', 'mm', 'cm', 'km', 'kg', 'Mb', 'MB', 'KB', 'GB', 'dpi',
]);

// Words of the language names on the language page, each written in its own language.
export const LANGUAGE_NAMES = ['English', 'Russian', 'Kazakh', 'Русский', 'Қазақша'];

const TECH_SUFFIXES = new Set(['cloud', 'com', 'kz', 'ru', 'org', 'net', 'io', 'app', 'json', 'png', 'jpg', 'jpeg', 'pdf', 'xlsx', 'xls', 'csv', 'tsv', 'html', 'txt', 'svg']);

// Addresses, e-mails and file names are data, not words of the interface.
const ADDRESS = /(?:https?:\/\/|tovu(?:-app)?:\/\/)\S+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+|\b[\w-]+(?:\.[\w-]+)*\.(?:cloud|com|kz|ru|org|net|io|app|json|png|jpe?g|pdf|xlsx?|csv|tsv|html|txt|svg)\b/giu;

function dottedKeys(text, { keys, namespaces }) {
  const found = [];
  for (const match of text.matchAll(/(?<![\p{L}\d@._-])[A-Za-z_][\w-]*(?:\.[A-Za-z_][\w-]*)+(?![\p{L}\d@_-]|\.[\p{L}\d])/gu)) {
    const token = match[0];
    const segments = token.split('.');
    if (TECH_SUFFIXES.has(segments[segments.length - 1].toLowerCase())) continue;
    if (keys.has(token) || namespaces.has(segments[0]) || /^[a-z][a-z0-9_]+(\.[a-z0-9_]{2,})+$/.test(token)) found.push(token);
  }
  return found;
}

// A snake_case word (a key's last segment or an enum's code) is never a text of the interface.
const snakeWords = (text) => [...text.matchAll(/(?<![\p{L}\d._-])[a-z][a-z0-9]*(?:_[a-z0-9]+)+(?![\p{L}\d._-])/gu)].map((m) => m[0]);

/**
 * Words of one script in a text (letters with inner hyphens or apostrophes, no digits); single
 * letters (initials, sizes) are not words.
 */
function words(text, script) {
  const letter = script === 'latin' ? 'A-Za-z' : 'А-Яа-яЁёӘәҒғҚқҢңӨөҰұҮүҺһІі';
  const pattern = new RegExp(`(?<![\\p{L}\\d_])[${letter}]{2,}(?:['’-][${letter}]+)*(?![\\p{L}\\d_]|-\\d)`, 'gu');
  return [...text.matchAll(pattern)].map((m) => m[0]);
}

/**
 * The faults in the texts of one screen. `texts` are the visible text and the visible
 * attributes (placeholders, titles); `allowed` holds words that are genuine on this screen
 * (demo data, names). Without `languageCheck` (labels only screen readers speak) the language
 * of the words is not judged. Returns [{ kind, found }], each fault once.
 */
export function findTextFaults(texts, { language, translation, allowed = new Set(), languageCheck = true }) {
  const faults = [];
  const seen = new Set();
  const add = (kind, found) => {
    const id = `${kind}\u0000${found}`;
    if (!seen.has(id)) {
      seen.add(id);
      faults.push({ kind, found });
    }
  };
  for (const raw of texts) {
    if (!raw) continue;
    for (const [name, pattern] of BROKEN_VALUES) if (pattern.test(raw)) add('broken value', `${name} in "${excerpt(raw, pattern)}"`);
    for (const message of [...CONNECTION_MESSAGES.ru, ...CONNECTION_MESSAGES.en]) if (raw.includes(message)) add('connection message', message);
    // Each fault is reported once, under its own kind: what is found is cut out before the words are read.
    let text = raw.replace(ADDRESS, ' ');
    for (const [, pattern] of BROKEN_VALUES) text = text.replace(new RegExp(pattern.source, `${pattern.flags}g`), ' ');
    const keysFound = dottedKeys(text, translation);
    for (const key of keysFound) add('raw translation key', key);
    const snake = snakeWords(text);
    for (const word of snake) if (!allowed.has(word)) add('raw translation key', word);
    const plain = text.replace(/[\w-]+(?:\.[\w-]+)+/g, ' ').replace(/\b[a-z][a-z0-9]*(?:_[a-z0-9]+)+\b/g, ' ');
    if (!languageCheck) continue;
    if (language === 'ru') {
      for (const word of words(plain, 'latin')) {
        if (LATIN_ALLOWED.has(word) || allowed.has(word)) continue;
        add('English on a Russian screen', word);
      }
    } else {
      for (const word of words(plain, 'cyrillic')) {
        if (allowed.has(word)) continue;
        add(`Russian on an ${language === 'en' ? 'English' : language} screen`, word);
      }
    }
  }
  return faults;
}

function excerpt(text, pattern) {
  const at = text.search(pattern);
  return text.slice(Math.max(0, at - 30), at + 40).replace(/\s+/g, ' ').trim();
}

/**
 * Every word of the given data (names and codes of demo records), for the allowed set, with the
 * initials that avatars draw from a name of two or more words.
 */
export function wordsOf(values) {
  const allowed = new Set();
  for (const value of values) {
    if (typeof value !== 'string') continue;
    const found = [...words(value, 'latin'), ...words(value, 'cyrillic')];
    for (const word of found) allowed.add(word);
    for (const word of snakeWords(value)) allowed.add(word);
    const initials = value.split(/\s+/).map((part) => part.replace(/^[^\p{L}]+/u, '')).filter(Boolean).map((part) => part[0].toUpperCase());
    if (initials.length >= 2) {
      allowed.add(initials[0] + initials[1]);
      allowed.add(initials[1] + initials[0]);
    }
  }
  return allowed;
}
