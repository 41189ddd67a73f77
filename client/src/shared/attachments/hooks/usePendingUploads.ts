import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useObservable } from '../../hooks/useObservable';
import { toast } from '../../services/toast';
import { attachmentServices } from '..';
import { PendingUploads } from '../services/PendingUploads';
import type { AttachmentScope } from '../types/attachmentTypes';

const preview = (file: File) => (typeof URL.createObjectURL === 'function' ? URL.createObjectURL(file) : undefined);
const releasePreview = (url: string) => typeof URL.revokeObjectURL === 'function' && URL.revokeObjectURL(url);

/** The files being added to one record, uploaded by the shared services. */
export function usePendingUploads(scope: AttachmentScope) {
  const { t } = useTranslation();
  const pending = useMemo(() => {
    const { images, files } = attachmentServices();
    return new PendingUploads(scope, {
      uploadImage: (file, target, progress) => images.upload(file, target, progress),
      uploadFile: (file, target, progress) => files.upload(file, target, progress),
      errorText: t('attachments.upload_error'),
      onError: (text) => toast.error(text),
      preview,
      releasePreview,
    });
    // One set of pending uploads per panel; the target follows the record below.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  useEffect(() => pending.setTarget(scope), [pending, scope]);
  useEffect(() => () => pending.clear(), [pending]);
  return { pending, items: useObservable(pending.items$, pending.items) };
}
