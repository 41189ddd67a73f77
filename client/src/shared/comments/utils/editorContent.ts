import type { CommentLink } from '../../attachments/types/attachmentTypes';
import { linkFor, splitBody, tokenOf } from './bodyTokens';
import { safeMarkup } from './safeMarkup';

/** A node of the editor's document, as far as the body needs it. */
export interface DocNode {
  type: string;
  text?: string;
  attrs?: Record<string, unknown>;
  marks?: { type: string }[];
  content?: DocNode[];
}

const TAGS: Record<string, string> = { bold: 'b', italic: 'i', underline: 'u', strike: 's' };
const escape = (text: string) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

function inline(node: DocNode): string {
  if (node.type === 'hardBreak') return '\n';
  if (node.type === 'mention') return String(node.attrs?.id ?? '');
  if (node.type !== 'text') return (node.content ?? []).map(inline).join('');
  return (node.marks ?? []).reduce((text, mark) => (TAGS[mark.type] ? `<${TAGS[mark.type]}>${text}</${TAGS[mark.type]}>` : text), escape(node.text ?? ''));
}

/**
 * The editor's document as a comment body: paragraphs by line feeds, mentions and record
 * links as tokens (a mention node's id is its token), formatting as simple tags.
 */
export function bodyFromDoc(doc: DocNode): string {
  return (doc.content ?? []).map(inline).join('\n').replace(/\s+$/, '');
}

const attr = (value: string) => escape(value).replace(/"/g, '&quot;');

/** A body back as editor markup (for editing a comment). */
export function docFromBody(body: string, links: CommentLink[] | undefined, userLabel: (id: number) => string | undefined): string {
  return body
    .split('\n')
    .map((line) => {
      const html = splitBody(line)
        .map((segment) => {
          if ('text' in segment) return safeMarkup(segment.text);
          const label = segment.kind === 'user' ? userLabel(segment.id) : linkFor(links, segment.kind, segment.id)?.label;
          return `<span data-type="mention" data-id="${attr(tokenOf(segment.kind, segment.id))}" data-label="${attr(label ?? `#${segment.id}`)}"></span>`;
        })
        .join('');
      return `<p>${html}</p>`;
    })
    .join('');
}
