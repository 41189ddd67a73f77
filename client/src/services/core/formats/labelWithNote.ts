/** "Name (note)"; the bare name when the note is empty or says the same, the note when there is no name. */
export function labelWithNote(name: string | null | undefined, note: string | null | undefined): string {
  const main = (name ?? '').trim();
  const extra = (note ?? '').trim();
  if (!extra || extra.toLocaleLowerCase() === main.toLocaleLowerCase()) return main;
  return main ? `${main} (${extra})` : extra;
}
