import type { MessagePresenter, MessageModalOptions } from '../../services/core/api/types/apiTypes';
import { MessageModal } from '../components/MessageModal';
import type { ModalService } from './ModalService';

/** `showMessageModal` over the modal stack: an id already open is not shown twice. */
export function createMessagePresenter(modals: ModalService, navigate: (to: string) => void): MessagePresenter {
  const showMessageModal = (message: string, options: MessageModalOptions = {}) => {
    if (options.id && modals.isOpen(options.id)) return;
    modals.open({
      id: options.id,
      size: options.size ?? 'xs',
      component: ({ close }: { close(): void }) => (
        <MessageModal message={message} options={options} close={close} onLink={navigate} />
      ),
    });
  };
  return {
    showMessageModal,
    isOpen: (id) => modals.isOpen(id),
    closeAll: () => modals.closeAllModal(),
  };
}
