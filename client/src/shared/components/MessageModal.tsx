import { Button, Space, Typography } from 'antd';
import { useTranslation } from 'react-i18next';
import type { MessageModalOptions } from '../../services/core/api/types/apiTypes';
import { SymbolIcon } from './SymbolIcon';

interface Props {
  message: string;
  options: MessageModalOptions;
  close(): void;
  onLink?(to: string): void;
}

/** Icon, title and message with one full-width "Back" button. */
export function MessageModal({ message, options, close, onLink }: Props) {
  const { t } = useTranslation();
  const { icon, accent, title, link } = options;
  return (
    <div className="message-modal" data-modal-id={options.id} style={{ textAlign: 'center' }}>
      <Space direction="vertical" size={12} style={{ width: '100%' }}>
        {icon && <SymbolIcon name={icon} accent={accent} />}
        {title && (
          <Typography.Title level={5} style={{ margin: 0 }} className="message-modal-title">
            {title}
          </Typography.Title>
        )}
        <Typography.Paragraph className="message-modal-text" style={{ margin: 0, whiteSpace: 'pre-line' }}>
          {message}
        </Typography.Paragraph>
        {link && (
          <Button
            type="primary"
            block
            onClick={() => {
              close();
              onLink?.(link.to);
            }}
          >
            {link.label}
          </Button>
        )}
        <Button block onClick={close}>
          {t('common.back')}
        </Button>
      </Space>
    </div>
  );
}
