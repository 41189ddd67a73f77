/**
 * A path of this application: "/" followed by anything but a second "/" or "\" (which
 * browsers read as another host), with no control characters (which URL parsers drop).
 */
export function isAppPath(path: string | null | undefined): path is string {
  return !!path && path.startsWith('/') && !/^\/[/\\]/.test(path) && !/[\u0000-\u001f]/.test(path);
}
