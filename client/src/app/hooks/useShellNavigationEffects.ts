import { useEffect, useRef } from 'react';
import { useLocation } from 'react-router-dom';
import { core } from '../../services/core';
import { UpdateModal } from '../components/UpdateModal';
import { createElement } from 'react';

const UPDATE_MODAL_ID = 'version-update';

/**
 * On every change of path: close the topmost modal, and offer newer code (once) when the
 * version watch found some. A missing screen chunk offers it at once.
 */
export function useShellNavigationEffects(): void {
  const { pathname } = useLocation();
  const first = useRef(true);
  const { modalService, versionWatch } = core();

  const offer = (reason: 'update' | 'missing-chunk') => {
    if (modalService.isOpen(UPDATE_MODAL_ID)) return;
    modalService.open({
      id: UPDATE_MODAL_ID,
      size: 'xs',
      component: ({ close }: { close(): void }) =>
        createElement(UpdateModal, {
          reason,
          close: () => {
            close();
            versionWatch.dismiss();
          },
        }),
    });
  };

  useEffect(() => {
    const subscription = versionWatch.pending$.subscribe((reason) => {
      if (reason === 'missing-chunk') offer(reason);
    });
    return () => subscription.unsubscribe();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    if (modalService.modals$.value.length) modalService.closeModal();
    if (versionWatch.pending$.value === 'update') offer('update');
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pathname]);
}
