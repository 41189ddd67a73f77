import { LoadingOutlined } from '@ant-design/icons';
import { notification } from 'antd';
import type { LoadingNotice } from '../utils/compressImage';

let counter = 0;

/** A toast that stays while work runs (text may change) and is dismissed by the caller. */
export function loadingToast(): LoadingNotice {
  const key = `attachments-loading-${++counter}`;
  return {
    show: (text) =>
      notification.open({ key, message: text, duration: 0, closable: false, icon: <LoadingOutlined />, className: 'toast toast-loading' }),
    close: () => notification.destroy(key),
  };
}
