import type { PanelItem, StoredFile, StoredImage, StoredLink } from '../types/attachmentTypes';
import { displayName, linkName } from './displayName';

const extensionOf = (name: string) => (name.includes('.') ? name.slice(name.lastIndexOf('.') + 1).toLowerCase() : '');

const stored = (item: Omit<PanelItem, 'status' | 'progress'>): PanelItem => ({ ...item, status: 'done', progress: 100 });

export const imageItem = (image: StoredImage): PanelItem =>
  stored({ key: `image-${image.id}`, kind: 'image', id: image.id, name: displayName(image.name, image.image), createdAt: image.created_at, url: image.image, thumbUrl: image.thumb ?? image.image });

export const fileItem = (file: StoredFile): PanelItem => {
  const name = displayName(file.name, file.file);
  return stored({ key: `file-${file.id}`, kind: 'file', id: file.id, name, createdAt: file.created_at, url: file.file, extension: file.extension ?? extensionOf(name) });
};

export const linkItem = (link: StoredLink): PanelItem =>
  stored({ key: `link-${link.id}`, kind: 'link', id: link.id, name: linkName(link.name, link.link), createdAt: link.created_at, url: link.link });

const time = (item: PanelItem) => (item.createdAt ? Date.parse(item.createdAt) || 0 : 0);

/** Uploads in progress first (newest first), then stored items, newest first. */
export function panelItems(pending: PanelItem[], images: StoredImage[], files: StoredFile[], links: StoredLink[]): PanelItem[] {
  const kept = [...images.map(imageItem), ...files.map(fileItem), ...links.map(linkItem)].sort((a, b) => time(b) - time(a));
  return [...[...pending].reverse(), ...kept];
}
