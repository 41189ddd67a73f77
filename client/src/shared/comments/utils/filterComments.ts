import type { Comment } from '../../attachments/types/attachmentTypes';

/** Comments whose text holds the search text, whatever the case. */
export function filterComments(comments: Comment[], search: string): Comment[] {
  const text = search.trim().toLowerCase();
  return text ? comments.filter((comment) => (comment.body ?? '').toLowerCase().includes(text)) : comments;
}
