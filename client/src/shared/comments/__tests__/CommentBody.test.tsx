import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { CommentBody } from '../components/CommentBody';

const users = [{ id: 12, first_name: 'Aida', last_name: 'K' }] as never[];
const links = [
  { content_type: 'client', object_id: 4, label: 'Ann', url: 'https://crm.test/clients/4' },
  { content_type: 'inventory', object_id: 9, label: 'Camera (A1)' },
  { content_type: 'service', object_id: 2 },
];

describe('comment body display', () => {
  afterEach(cleanup);

  it.each([
    ['a known colleague', '{user:12} hi', '@Aida K hi'],
    ['an unknown colleague', '{user:99}', '#99'],
    ['a linked record with its label', 'for {inventory:9}', 'for Camera (A1)'],
    ['a linked record without label', '{service:2}', '#2'],
    ['a token without its entry', 'see {lead:5}', 'see {lead:5}'],
    ['markup between tokens made safe', '<b>x</b><script>alert(1)</script>{user:12}', 'x@Aida K'],
  ])('%s', (_label, body, text) => {
    const { container } = render(<CommentBody body={body} links={links} users={users} />);
    expect(container.textContent).toBe(text);
    expect(container.querySelector('script')).toBeNull();
  });

  it('a link with an address opens it in a new window without referrer', () => {
    const { container } = render(<CommentBody body="{client:4}" links={links} users={users} />);
    const anchor = container.querySelector('a');
    expect([anchor?.getAttribute('href'), anchor?.getAttribute('target'), anchor?.getAttribute('rel')]).toEqual(['https://crm.test/clients/4', '_blank', 'noopener noreferrer']);
  });
});
