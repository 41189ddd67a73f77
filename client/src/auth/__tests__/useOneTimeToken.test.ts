import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { useOneTimeToken } from '../hooks/useOneTimeToken';

describe('bot check token', () => {
  it('is handed over once: a second request (a resend) gets a fresh token, never a cleared one', () => {
    const { result } = renderHook(() => useOneTimeToken());
    act(() => result.current.setToken('first'));
    let taken = '';
    act(() => void (taken = result.current.take()));
    expect([taken, result.current.token, result.current.generation]).toEqual(['first', '', 1]);
    act(() => result.current.setToken('second'));
    act(() => void (taken = result.current.take()));
    expect([taken, result.current.generation]).toEqual(['second', 2]);
  });
});
