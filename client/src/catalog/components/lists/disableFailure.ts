import { Modal } from 'antd';
import { isAxiosError } from 'axios';

/**
 * The service refuses to archive or delete what is on rent or otherwise busy: close every dialog
 * and say so; nothing changes here. Returns whether the failure was such a refusal.
 */
export function showDisableRefusal(error: unknown, title: string, text: string): boolean {
  if (!isAxiosError(error) || !error.response || error.response.status >= 500) return false;
  Modal.destroyAll();
  Modal.warning({ title, content: text });
  return true;
}
