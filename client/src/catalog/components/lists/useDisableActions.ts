import { useTranslation } from 'react-i18next';
import { toast } from '../../../shared/services/toast';
import { catalog } from '../../services/catalogServices';
import { askArchiveReason, confirmAction } from './ArchiveReasonDialog';
import { showDisableRefusal } from './disableFailure';

export type DisableKind = 'group' | 'inventory';

/** Archive and delete of products or units, with their questions and the service's refusals. */
export function useDisableActions(kind: DisableKind, onDone: () => void) {
  const { t } = useTranslation();
  const target = (ids: number[]) => (kind === 'group' ? { group_ids: ids } : { inventory_ids: ids });
  const refusal = (ids: number[], archiving: boolean) => {
    const title = t(archiving ? 'catalog.refusal.archive_title' : 'catalog.refusal.delete_title');
    if (kind === 'group') return [title, t('catalog.refusal.group')] as const;
    if (ids.length > 1) return [title, t('catalog.refusal.several')] as const;
    return [title, t(archiving ? 'catalog.refusal.inventory_archive' : 'catalog.refusal.inventory_delete')] as const;
  };
  const run = async (ids: number[], archiving: boolean, work: () => Promise<unknown>) => {
    try {
      await work();
      toast.success(t(archiving ? 'catalog.archive.done' : 'catalog.delete.done'));
      onDone();
      return true;
    } catch (error) {
      const [title, text] = refusal(ids, archiving);
      if (!showDisableRefusal(error, title, text)) toast.error(t('catalog.error.title'), t('catalog.error.text'));
      return false;
    }
  };
  return {
    async archive(ids: number[]): Promise<boolean> {
      const reason = await askArchiveReason(t);
      if (reason === null) return false;
      return run(ids, true, () => catalog().disable.archive(target(ids), reason || undefined));
    },
    async remove(ids: number[]): Promise<boolean> {
      const question = kind === 'group' ? t('catalog.delete.confirm_group') : t('catalog.delete.confirm');
      if (!(await confirmAction(question, t('catalog.actions.delete'), t('catalog.actions.cancel'), true))) return false;
      return run(ids, false, () => catalog().disable.remove(target(ids)));
    },
  };
}
