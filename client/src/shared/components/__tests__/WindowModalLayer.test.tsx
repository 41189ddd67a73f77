import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { ModalService } from '../../services/ModalService';
import { FrontTabContext, WindowModalLayer } from '../WindowModalLayer';

afterEach(cleanup);

describe('modal layer', () => {
  it('is drawn once per window whatever the number of open tabs, with one mask', async () => {
    const service = new ModalService();
    // Three desktop tabs, each with its own layout; the second is in front.
    render(
      <>
        {[1, 2, 3].map((id) => (
          <FrontTabContext.Provider key={id} value={id === 2}>
            <WindowModalLayer service={service} />
          </FrontTabContext.Provider>
        ))}
      </>,
    );
    act(() => void service.open({ id: 'error', component: <p>Server error</p> }));
    await act(async () => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(document.querySelectorAll('.ant-modal-mask')).toHaveLength(1);
    expect(document.body.textContent?.match(/Server error/g)).toHaveLength(1);
  });
});
