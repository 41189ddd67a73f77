import type { CommentLink } from '../../attachments/types/attachmentTypes';

/** "{kind:id}": a colleague ("user") or a record of that kind. */
const TOKEN = /\{([a-z_]+):(\d+)\}/g;

export type BodySegment = { text: string } | { kind: string; id: number; raw: string };

export const tokenOf = (kind: string, id: number | string) => `{${kind}:${id}}`;

/** The body cut at its tokens. */
export function splitBody(body: string): BodySegment[] {
  const segments: BodySegment[] = [];
  let last = 0;
  for (const match of body.matchAll(TOKEN)) {
    const start = match.index ?? 0;
    if (start > last) segments.push({ text: body.slice(last, start) });
    segments.push({ kind: match[1], id: Number(match[2]), raw: match[0] });
    last = start + match[0].length;
  }
  if (last < body.length) segments.push({ text: body.slice(last) });
  return segments;
}

/** Record links written in the body (mentions of colleagues are not links). */
export const linksInBody = (body: string): CommentLink[] =>
  splitBody(body).flatMap((segment) => ('kind' in segment && segment.kind !== 'user' ? [{ content_type: segment.kind, object_id: segment.id }] : []));

const linkKey = (link: Pick<CommentLink, 'content_type' | 'object_id'>) => `${link.content_type}:${link.object_id}`;

/** Chips and links in the text, each once, as kind and id only. */
export function commentLinks(chips: CommentLink[], body: string): Pick<CommentLink, 'content_type' | 'object_id'>[] {
  const seen = new Set<string>();
  return [...chips, ...linksInBody(body)].flatMap((link) => {
    const key = linkKey(link);
    if (seen.has(key)) return [];
    seen.add(key);
    return [{ content_type: link.content_type, object_id: Number(link.object_id) }];
  });
}

/** An edited comment's links that its text does not already show become chips. */
export function chipsOf(comment: { body: string; links?: CommentLink[] }): CommentLink[] {
  const inBody = new Set(linksInBody(comment.body).map(linkKey));
  return (comment.links ?? []).filter((link) => !inBody.has(linkKey(link)));
}

/** The entry of `links` a token stands for. */
export const linkFor = (links: CommentLink[] | undefined, kind: string, id: number) =>
  links?.find((link) => link.content_type === kind && Number(link.object_id) === id);
