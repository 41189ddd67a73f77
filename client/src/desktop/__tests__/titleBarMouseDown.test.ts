import type { MouseEvent } from 'react';
import { describe, expect, it, vi } from 'vitest';

const invoke = vi.fn((_command: string) => Promise.resolve());
vi.mock('../ipc/invoke', () => ({ invoke: (command: string) => invoke(command) }));

const { titleBarMouseDown } = await import('../window/titleBarMouseDown');

describe('a press on a title bar', () => {
  const strip = {};
  it.each([
    ['a single press moves the window', { detail: 1 }, 'window_start_dragging'],
    ['the second press of a double click maximises or restores', { detail: 2 }, 'window_toggle_maximize'],
    ['a third press moves again', { detail: 3 }, 'window_start_dragging'],
    ['a double click right after another toggles again', { detail: 4 }, 'window_toggle_maximize'],
    ['a press on a button of the strip is left to the button', { detail: 1, target: {} }, undefined],
    ['a right press does nothing', { detail: 1, button: 2 }, undefined],
  ])('%s', (_name, press, command) => {
    invoke.mockClear();
    titleBarMouseDown({ button: 0, target: strip, currentTarget: strip, ...press } as unknown as MouseEvent);
    expect(invoke.mock.calls.map(([name]) => name)).toEqual(command ? [command] : []);
  });
});
