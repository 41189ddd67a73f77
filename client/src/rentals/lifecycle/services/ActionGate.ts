/**
 * Lets one flow run at a time: a request while one runs is ignored (answers undefined), so a
 * second click cannot send an action twice.
 */
export class ActionGate {
  private running = false;

  get busy(): boolean {
    return this.running;
  }

  async run<T>(flow: () => Promise<T>): Promise<T | undefined> {
    if (this.running) return undefined;
    this.running = true;
    try {
      return await flow();
    } finally {
      this.running = false;
    }
  }
}
