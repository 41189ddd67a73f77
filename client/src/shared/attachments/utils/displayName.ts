/** A stored item's shown name: its own, else the last path segment of its address. */
export function displayName(name: string | null | undefined, url: string | null | undefined): string {
  if (name) return name;
  if (!url) return '';
  const path = url.split(/[?#]/)[0];
  const segment = path.split('/').filter(Boolean).pop() ?? '';
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/** A link's shown name: its own, else the link itself. */
export const linkName = (name: string | null | undefined, link: string) => name || link;
