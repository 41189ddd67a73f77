import { PAGE_TITLES } from './pageTitles';

interface TitlePattern {
  segments: string[];
  params: number;
  title: string;
}

function safeDecode(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

const splitPath = (path: string) => path.split('/').filter(Boolean);

/** More segments first; among equal counts, fewer parameters first (the table order after that). */
export function orderTitlePatterns(table: Record<string, string>): TitlePattern[] {
  return Object.entries(table)
    .map(([pattern, title]) => {
      const segments = splitPath(pattern);
      return { segments, params: segments.filter((segment) => segment.startsWith(':')).length, title };
    })
    .sort((a, b) => b.segments.length - a.segments.length || a.params - b.params);
}

const ORDERED = orderTitlePatterns(PAGE_TITLES);

/** The title of a path: the first pattern matching its beginning wins; "Tovu" without one. */
export function titleFor(pathname: string, patterns: TitlePattern[] = ORDERED): string {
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
    if (matches) return pattern.title.replace(/\{(\w+)\}/g, (_, name: string) => values[name] ?? '');
  }
  return 'Tovu';
}
