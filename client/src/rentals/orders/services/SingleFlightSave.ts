/**
 * One save at a time. A request while a save runs joins it when nothing was edited since it
 * started; after an edit it gets one follow-up save that starts when the running one succeeded,
 * so a caller is never told that edits made during a save were saved.
 */
export class SingleFlightSave<R extends { ok: boolean }> {
  private running: { promise: Promise<R>; revision: number } | null = null;
  private followUp: Promise<R> | null = null;

  constructor(
    private readonly save: () => Promise<R>,
    private readonly revision: () => number,
  ) {}

  get busy(): boolean {
    return this.running !== null;
  }

  request(): Promise<R> {
    const running = this.running;
    if (!running) return this.start();
    if (this.revision() === running.revision) return running.promise;
    this.followUp ??= running.promise.then(
      (result) => {
        this.followUp = null;
        return result.ok ? this.start() : result;
      },
      (error) => {
        this.followUp = null;
        throw error;
      },
    );
    return this.followUp;
  }

  private start(): Promise<R> {
    const revision = this.revision();
    const promise = Promise.resolve()
      .then(this.save)
      .finally(() => {
        if (this.running?.promise === promise) this.running = null;
      });
    this.running = { promise, revision };
    return promise;
  }
}
