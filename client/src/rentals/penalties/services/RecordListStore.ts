import { BehaviorSubject } from 'rxjs';

export interface RecordListState<T> {
  loaded: boolean;
  rows: T[];
  /** The last read failed (the panel offers to read again). */
  failed: boolean;
  /** A change is being sent. */
  busy: boolean;
}

/**
 * The records of one order a side panel lists (penalties, deposits). Reads carry a sequence
 * number so a late answer never replaces a newer one; changes run one at a time, and a second
 * request while one runs gets the running one's promise instead of being sent again (a double
 * click on a money action posts once).
 */
export class RecordListStore<T> {
  readonly state$ = new BehaviorSubject<RecordListState<T>>({ loaded: false, rows: [], failed: false, busy: false });
  private seq = 0;
  private running: Promise<unknown> | null = null;

  constructor(
    private readonly read: () => Promise<T[]>,
    /** Told after every change that went through (the order's totals follow its records). */
    private readonly afterChange: () => void = () => undefined,
  ) {}

  get state(): RecordListState<T> {
    return this.state$.value;
  }

  private set(patch: Partial<RecordListState<T>>): void {
    this.state$.next({ ...this.state, ...patch });
  }

  async load(): Promise<void> {
    const seq = ++this.seq;
    try {
      const rows = await this.read();
      if (seq === this.seq) this.set({ loaded: true, rows, failed: false });
    } catch {
      if (seq === this.seq) this.set({ loaded: true, failed: true });
    }
  }

  close(): void {
    this.seq++;
  }

  change<R>(run: () => Promise<R>): Promise<R> {
    if (this.running) return this.running as Promise<R>;
    this.set({ busy: true });
    const promise = run()
      .then(async (result) => {
        this.afterChange();
        await this.load();
        return result;
      })
      .finally(() => {
        this.running = null;
        this.set({ busy: false });
      });
    this.running = promise;
    return promise;
  }
}
