import createDOMPurify from 'dompurify';

const KEPT = ['b', 'strong', 'i', 'em', 'u', 's', 'br', 'p', 'span', 'a'];
const DROPPED_WITH_CONTENT = ['script', 'style', 'iframe', 'object'];
const SAFE_LINK = /^(tel:|mailto:|https?:)/i;

let purifier: ReturnType<typeof createDOMPurify> | undefined;

/** A purifier of our own, so its settings never touch other uses of the library. */
function instance() {
  purifier ??= createDOMPurify(window);
  return purifier;
}

/**
 * Text of a comment reduced to simple formatting: a few inline elements stay, scripts and
 * frames go with their content, links stay only for safe schemes and open in a new window
 * without referrer, and any other element gives way to its content.
 */
export function safeMarkup(html: string): string {
  const fragment = instance().sanitize(html, {
    ALLOWED_TAGS: KEPT,
    ALLOWED_ATTR: ['href'],
    FORBID_CONTENTS: DROPPED_WITH_CONTENT,
    KEEP_CONTENT: true,
    RETURN_DOM_FRAGMENT: true,
  }) as DocumentFragment;
  fragment.querySelectorAll('a').forEach((anchor) => {
    const href = anchor.getAttribute('href')?.trim() ?? '';
    if (!SAFE_LINK.test(href)) {
      anchor.replaceWith(...Array.from(anchor.childNodes));
      return;
    }
    anchor.setAttribute('target', '_blank');
    anchor.setAttribute('rel', 'noopener noreferrer');
  });
  const holder = document.createElement('div');
  holder.appendChild(fragment);
  return holder.innerHTML;
}
