import { i18next } from '../../services/core/i18n/i18n';
import { TITLED_PATTERNS, titleKey } from './pageTitles';

export interface TitlePattern {
  segments: string[];
  params: number;
  key: string;
}

type Translate = (key: string, values: Record<string, string>) => string;

function safeDecode(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

const splitPath = (path: string) => path.split('/').filter(Boolean);

/** More segments first; among equal counts, fewer parameters first (the list order after that). */
export function orderTitlePatterns(patterns: readonly string[]): TitlePattern[] {
  return patterns
    .map((pattern) => {
      const segments = splitPath(pattern);
      return { segments, params: segments.filter((segment) => segment.startsWith(':')).length, key: titleKey(pattern) };
    })
    .sort((a, b) => b.segments.length - a.segments.length || a.params - b.params);
}

const ORDERED = orderTitlePatterns(TITLED_PATTERNS);

const translate: Translate = (key, values) => i18next.t(key, values);

/**
 * The title of a path in the current language: the first pattern matching its beginning wins;
 * "Tovu" without one.
 */
export function titleFor(pathname: string, patterns: TitlePattern[] = ORDERED, t: Translate = translate): string {
  const path = splitPath(pathname);
  for (const pattern of patterns) {
    if (pattern.segments.length > path.length) continue;
    const values: Record<string, string> = {};
    const matches = pattern.segments.every((segment, i) => {
      if (segment.startsWith(':')) {
        values[segment.slice(1)] = safeDecode(path[i]);
        return true;
      }
      return segment === path[i];
    });
    if (matches) return t(pattern.key, values);
  }
  return 'Tovu';
}
