/** Every named parameter is made of digits only. */
export function hasNumericParams(params: Record<string, string | undefined>, names: string[]): boolean {
  return names.every((name) => /^\d+$/.test(params[name] ?? ''));
}
