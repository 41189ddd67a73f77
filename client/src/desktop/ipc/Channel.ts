// A page-side event channel: passed as a command argument, it reaches the host
// as a numeric id; the host's messages carry an `index` and are delivered here
// strictly in that order, early ones waiting in a buffer.

type ChannelFrame<T> = { message?: T; end?: boolean };

const openChannels = new Map<number, Channel<never>>();
// Random start for the same reason as the call ids (see hostConnection.ts).
let nextChannelId = 1 + Math.floor(Math.random() * 2 ** 40);

export class Channel<T = unknown> {
  readonly id: number;
  onmessage: (message: T) => void = () => {};
  private nextIndex = 0;
  private readonly early = new Map<number, ChannelFrame<T>>();
  private ended = false;

  constructor(onmessage?: (message: T) => void) {
    this.id = nextChannelId++;
    if (onmessage) this.onmessage = onmessage;
    openChannels.set(this.id, this as unknown as Channel<never>);
  }

  /** Takes one frame from the host; returns true once the channel has ended. */
  receive(index: number, frame: ChannelFrame<T>): boolean {
    if (this.ended || index < this.nextIndex || this.early.has(index)) return this.ended;
    this.early.set(index, frame);
    for (let next = this.early.get(this.nextIndex); next; next = this.early.get(this.nextIndex)) {
      this.early.delete(this.nextIndex);
      this.nextIndex += 1;
      if (next.end) {
        this.ended = true;
        this.early.clear();
        openChannels.delete(this.id);
        return true;
      }
      this.onmessage(next.message as T);
    }
    return false;
  }

  toJSON(): { __tovuChannel: number } {
    return { __tovuChannel: this.id };
  }

  /** Routes a host frame to its channel; frames for released channels are dropped. */
  static route(id: number, index: number, frame: ChannelFrame<unknown>): void {
    openChannels.get(id)?.receive(index, frame as ChannelFrame<never>);
  }
}
