/** Which record attachments belong to. */
export interface AttachmentScope {
  content_type: string;
  object_id?: number | string | null;
  /** A sub-category of attachment. */
  type?: string | null;
  /** Several records at once. */
  object_id__in?: (number | string)[] | null;
}

export interface StoredImage {
  id: number;
  image: string;
  thumb?: string | null;
  name?: string | null;
  created_at?: string;
  object_id?: number;
}

export interface StoredFile {
  id: number;
  file: string;
  name?: string | null;
  extension?: string | null;
  created_at?: string;
}

export interface StoredLink {
  id: number;
  name?: string | null;
  link: string;
  created_at?: string;
  content_type?: string;
  object_id?: number;
}

export interface CommentLink {
  content_type: string;
  object_id: number;
  label?: string | null;
  url?: string | null;
}

export interface CommentAuthor {
  id?: number;
  first_name?: string;
  last_name?: string;
  avatar?: string | null;
}

export interface Comment {
  id: number;
  body: string;
  links?: CommentLink[];
  content_type: string;
  object_id: number;
  context?: unknown;
  images?: StoredImage[];
  files?: StoredFile[];
  author?: CommentAuthor | number | null;
  created_by?: CommentAuthor | number | null;
  created_at?: string;
}

export type PanelItemKind = 'image' | 'file' | 'link';
export type PanelItemStatus = 'idle' | 'uploading' | 'processing' | 'error' | 'done';

/** One row of the attachments panel, stored or still being uploaded. */
export interface PanelItem {
  key: string;
  kind: PanelItemKind;
  id?: number;
  name: string;
  createdAt?: string;
  status: PanelItemStatus;
  progress: number;
  url?: string;
  thumbUrl?: string;
  extension?: string;
  file?: File;
  error?: string;
}

/** Reports bytes sent out of the total. */
export type UploadProgress = (sent: number, total: number) => void;
