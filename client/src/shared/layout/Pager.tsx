import { Button, Select, Space } from 'antd';
import { useTranslation } from 'react-i18next';
import { jumpTarget, pageButtons } from './utils/pageButtons';

export const PAGE_SIZES = [10, 20, 50, 100, 500];

interface Props {
  page: number;
  pageSize: number;
  count: number;
  narrow?: boolean;
  onChange(page: number, pageSize: number): void;
}

/** The pager of list screens; changing the size returns to the first page. */
export function Pager({ page, pageSize, count, narrow = false, onChange }: Props) {
  const { t } = useTranslation();
  const total = Math.max(1, Math.ceil(count / pageSize));
  if (total === 1 && count === 0) return null;
  const go = (target: number) => onChange(Math.min(total, Math.max(1, target)), pageSize);
  return (
    <Space className="pager" data-testid="pager">
      <Button disabled={page <= 1} onClick={() => go(page - 1)} aria-label={t('common.pagination.previous')}>‹</Button>
      {narrow ? (
        <span>
          {page} / {total}
        </span>
      ) : (
        pageButtons(page, total).map((button) =>
          typeof button === 'number' ? (
            <Button key={button} type={button === page ? 'primary' : 'default'} onClick={() => go(button)}>
              {button}
            </Button>
          ) : (
            <Button key={button} type="text" onClick={() => go(jumpTarget(page, total, button))}>
              …
            </Button>
          ),
        )
      )}
      <Button disabled={page >= total} onClick={() => go(page + 1)} aria-label={t('common.pagination.next')}>›</Button>
      {!narrow && (
        <Select
          value={pageSize}
          onChange={(size) => onChange(1, size)}
          options={PAGE_SIZES.map((size) => ({ value: size, label: t('common.pagination.per_page', { count: size }) }))}
        />
      )}
    </Space>
  );
}
