/**
 * The deposits panel reaches attachments only through this file: the deposit's attachments
 * (content type `orderrequestdeposit`) shown with adding, and the upload of files chosen while
 * the deposit was being created.
 */
import { createElement } from 'react';
import { DepositFiles, uploadFiles } from '../components/DepositFiles';

export const DEPOSIT_CONTENT_TYPE = 'orderrequestdeposit';

export interface DepositAttachmentsProps {
  /** The saved deposit, or null while it is new: files then wait in `staged`. */
  depositId: number | null;
  staged: File[];
  onStage(files: File[]): void;
}

export function DepositAttachmentsPanel({ depositId, staged, onStage }: DepositAttachmentsProps) {
  return createElement(DepositFiles, { contentType: DEPOSIT_CONTENT_TYPE, objectId: depositId, staged, onStage });
}

export function uploadDepositAttachments(depositId: number, files: readonly File[]): Promise<void> {
  return uploadFiles(DEPOSIT_CONTENT_TYPE, depositId, files);
}
