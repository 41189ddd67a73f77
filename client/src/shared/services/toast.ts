import { notification } from 'antd';

notification.config({ placement: 'topRight', duration: 3, top: 12 });

type Kind = 'success' | 'error' | 'info' | 'warning';

function show(kind: Kind, message: string, description?: string): void {
  notification[kind]({ message, description, closable: true, className: `toast toast-${kind}` } as never);
}

/** Short notices at the top right for 3 seconds. */
export const toast = {
  success: (message: string, description?: string) => show('success', message, description),
  error: (message: string, description?: string) => show('error', message, description),
  info: (message: string, description?: string) => show('info', message, description),
  warning: (message: string, description?: string) => show('warning', message, description),
};
