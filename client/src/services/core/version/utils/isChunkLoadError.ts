const PATTERNS = [
  /Failed to fetch dynamically imported module/i,
  /error loading dynamically imported module/i,
  /Importing a module script failed/i,
  /Unable to preload CSS/i,
  /ChunkLoadError/i,
  /Loading chunk\s+\S+\s+failed/i,
];

/** Whether a failure says the code of a screen could not be loaded (stale files after an update). */
export function isChunkLoadError(reason: unknown): boolean {
  const text =
    typeof reason === 'string'
      ? reason
      : reason && typeof reason === 'object'
        ? `${(reason as { name?: string }).name ?? ''} ${(reason as { message?: string }).message ?? ''}`
        : '';
  return PATTERNS.some((pattern) => pattern.test(text));
}
