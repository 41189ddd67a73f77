import { act, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { preloadableScreen } from '../utils/routeBuilders';

const Form = () => <p>form</p>;

describe('a screen fetched ahead of its first use', () => {
  it('is drawn on the first render once preloaded, and still loads on demand otherwise', async () => {
    let fetches = 0;
    const load = () => {
      fetches++;
      return Promise.resolve({ default: Form });
    };
    const onDemand = preloadableScreen(load);
    render(onDemand.element());
    expect(screen.queryByText('form')).toBeNull();
    expect(await screen.findByText('form')).toBeTruthy();

    const ahead = preloadableScreen(load);
    await act(async () => ahead.preload());
    render(ahead.element());
    expect(screen.getAllByText('form')).toHaveLength(2);
    expect(fetches).toBe(2);
  });
});
