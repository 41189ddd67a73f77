/**
 * Remembers the query a list was last pushed with, per path, so that going back to the
 * path as a plain string restores the filters the user left it with.
 */
export class FilterMemory {
  private readonly queries = new Map<string, string>();

  /** Called for every navigation; only pushes are remembered. */
  record(pathname: string, search: string, kind: 'PUSH' | 'POP' | 'REPLACE'): void {
    if (kind === 'PUSH') this.queries.set(pathname, search);
  }

  /** A plain path gets its remembered query; anything else passes through. */
  resolve<T>(to: T): T | string {
    if (typeof to !== 'string' || /[?#]/.test(to)) return to;
    const remembered = this.queries.get(to);
    return remembered ? `${to}${remembered}` : to;
  }
}

export const filterMemory = new FilterMemory();
