import { useEffect, useMemo } from 'react';
import { EMPTY, type Observable } from 'rxjs';
import { useObservable } from '../../hooks/useObservable';
import { attachmentServices } from '..';
import type { AttachmentScope, StoredFile, StoredImage, StoredLink } from '../types/attachmentTypes';

const none = <T,>(): Observable<T[]> => EMPTY;

/** Images, files and links of a saved record; nothing for a record not saved yet. */
export function useStoredAttachments(scope: AttachmentScope, withLinks: boolean) {
  const saved = scope.object_id !== null && scope.object_id !== undefined && scope.object_id !== '';
  const { images, files, links } = attachmentServices();
  const streams = useMemo(
    () => ({
      images: saved ? images.imagesFor$(scope) : none<StoredImage>(),
      files: saved ? files.filesFor$(scope) : none<StoredFile>(),
      links: saved && withLinks ? links.linksFor$(scope) : none<StoredLink>(),
    }),
    [saved, scope, withLinks, images, files, links],
  );
  useEffect(() => {
    if (!saved) return;
    void images.cache(scope);
    void files.cache(scope);
    if (withLinks) void links.list(scope.content_type, scope.object_id);
  }, [saved, scope, withLinks, images, files, links]);
  return {
    images: useObservable(streams.images, [] as StoredImage[]),
    files: useObservable(streams.files, [] as StoredFile[]),
    links: useObservable(streams.links, [] as StoredLink[]),
  };
}
