import { Modal } from 'antd';
import { createElement, isValidElement, useEffect, type ComponentType } from 'react';
import { useTranslation } from 'react-i18next';
import { useObservable } from '../hooks/useObservable';
import type { ModalService, ModalSize } from '../services/ModalService';

const WIDTHS: Record<string, number> = { xs: 360, sm: 500, hmd: 560, md: 640, lg: 800 };

function modalWidth(size: ModalSize | undefined): number {
  if (typeof size === 'number') return size;
  if (size === 'xl') return Math.min(window.innerWidth - 48, 1280);
  return WIDTHS[size ?? 'sm'];
}

/** Draws every open modal in order, each above the one it was opened from. */
export function ModalStack({ service }: { service: ModalService }) {
  const { t } = useTranslation();
  const entries = useObservable(service.modals$, service.modals$.value);

  // Escape closes the top modal wherever the focus is (the dialog may not hold it yet).
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      const top = [...service.modals$.value].reverse().find((entry) => entry.open);
      if (!top || top.descriptor.disableClose) return;
      event.preventDefault();
      service.closeModal(top.key);
      top.descriptor.onHide?.();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [service]);
  return (
    <>
      {entries.map((entry, index) => {
        const { descriptor } = entry;
        const close = () => {
          service.closeModal(entry.key);
          descriptor.onHide?.();
        };
        const body = isValidElement(descriptor.component)
          ? descriptor.component
          : createElement(descriptor.component as ComponentType<{ close(): void }>, { close });
        return (
          <Modal
            key={entry.key}
            open={entry.open}
            footer={null}
            centered
            destroyOnClose
            title={null}
            aria-label={t(descriptor.text ?? 'common.dialog_window')}
            width={modalWidth(descriptor.size)}
            zIndex={1050 + 10 * index}
            closable={descriptor.removable !== false && !descriptor.disableClose}
            keyboard={false}
            maskClosable={!descriptor.disableClose && !descriptor.backdropClick}
            onCancel={close}
            styles={descriptor.padding === false ? { content: { padding: 0 } } : undefined}
          >
            {body}
          </Modal>
        );
      })}
    </>
  );
}
