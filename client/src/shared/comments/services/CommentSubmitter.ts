import type { Comment, CommentLink } from '../../attachments/types/attachmentTypes';
import { commentLinks } from '../utils/bodyTokens';

export const COMMENT_FILES_KIND = 'commentattachment';

export interface RemovedAttachment {
  kind: 'image' | 'file';
  id: number;
}

export interface CommentDraft {
  body: string;
  chips: CommentLink[];
  content_type: string;
  object_id?: number | null;
  context?: unknown;
  /** The comment being edited, if any. */
  editing?: Comment | null;
  /** Its attachments the user removed while editing. */
  removed: RemovedAttachment[];
  /** Its attachments still kept. */
  remaining: number;
  /** Files waiting to be uploaded with the comment. */
  staged: number;
}

export interface SubmitterDeps {
  post(body: Record<string, unknown>): Promise<Comment>;
  patch(id: number, body: Record<string, unknown>): Promise<Comment>;
  delete(id: number): Promise<unknown>;
  refresh(): Promise<unknown> | void;
  /** Uploads the staged files to the comment; how many were stored. */
  uploadStaged(commentId: number): Promise<number>;
  deleteAttachment(removed: RemovedAttachment): Promise<unknown>;
}

export type SubmitOutcome = 'saved' | 'partial' | 'deleted';

const hasText = (body: string) => body.replace(/<[^>]*>/g, '').trim().length > 0;

/** Whether the draft may be sent now. */
export function canSubmit(draft: CommentDraft, busy: { saving: boolean; recording: boolean }): boolean {
  if (!draft.object_id || busy.saving || busy.recording) return false;
  const text = hasText(draft.body);
  const changed = text || draft.staged > 0 || draft.removed.length > 0;
  return changed && (text || draft.remaining > 0 || draft.staged > 0);
}

/**
 * Sends a comment and then its files. A comment that could not take all its files is kept as
 * the pending one, so the next attempt completes it instead of posting a second comment.
 */
export class CommentSubmitter {
  /** A new comment saved by an earlier, partly failed attempt. */
  pendingId: number | null = null;

  constructor(private readonly deps: SubmitterDeps) {}

  async submit(draft: CommentDraft): Promise<SubmitOutcome> {
    const payload = {
      body: draft.body,
      links: commentLinks(draft.chips, draft.body),
      content_type: draft.content_type,
      object_id: draft.object_id,
      context: draft.context ?? null,
    };
    const isNew = !draft.editing;
    const existingId = draft.editing?.id ?? this.pendingId;
    const comment = existingId ? await this.deps.patch(existingId, payload) : await this.deps.post(payload);
    const stored = draft.staged ? await this.deps.uploadStaged(comment.id) : 0;

    if (isNew && !hasText(draft.body) && stored === 0 && (this.pendingId === null || !comment.images?.length && !comment.files?.length)) {
      await this.deps.delete(comment.id);
      this.pendingId = null;
      await this.deps.refresh();
      return 'deleted';
    }
    if (stored < draft.staged) {
      if (isNew) this.pendingId = comment.id;
      await this.deps.refresh();
      return 'partial';
    }
    await Promise.all(draft.removed.map((removed) => this.deps.deleteAttachment(removed).catch(() => undefined)));
    this.pendingId = null;
    await this.deps.refresh();
    return 'saved';
  }
}
