import { describe, expect, it } from 'vitest';

import { Channel } from '../ipc/Channel';

describe('Channel', () => {
  it('delivers in index order, buffering early messages, and ends at the end marker', () => {
    const seen: string[] = [];
    const channel = new Channel<string>((message) => seen.push(message));
    expect(channel.receive(2, { message: 'c' })).toBe(false);
    expect(channel.receive(1, { message: 'b' })).toBe(false);
    expect(seen).toEqual([]);
    expect(channel.receive(4, { end: true })).toBe(false); // 3 is still missing
    channel.receive(0, { message: 'a' });
    expect(seen).toEqual(['a', 'b', 'c']);
    channel.receive(1, { message: 'again' }); // a repeat is ignored
    expect(channel.receive(3, { message: 'd' })).toBe(true);
    expect(seen).toEqual(['a', 'b', 'c', 'd']);
    channel.receive(5, { message: 'late' }); // dropped after the end
    expect(seen).toHaveLength(4);
  });

  it('travels as a reference to its id', () => {
    const channel = new Channel();
    expect(JSON.parse(JSON.stringify({ onEvent: channel }))).toEqual({ onEvent: { __tovuChannel: channel.id } });
  });
});
