import { Select } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { core } from '../../../services/core';
import { type LinkRecord, RECORD_SEARCH_DELAY_MS, recordLabel, searchRecords } from '../utils/recordKinds';

interface Props {
  kind: string;
  onPick(record: { id: number; label: string }): void;
  onCancel(): void;
}

/** Searches one kind's records as the user types, loading further pages on scrolling. */
export function RecordSearch({ kind, onPick, onCancel }: Props) {
  const { t } = useTranslation();
  const [search, setSearch] = useState('');
  const [records, setRecords] = useState<LinkRecord[]>([]);
  const [loading, setLoading] = useState(false);
  const state = useRef({ page: 1, more: true, sequence: 0 });

  const load = async (text: string, page: number) => {
    const sequence = ++state.current.sequence;
    setLoading(true);
    try {
      const answer = await searchRecords(core().api, kind, text, page);
      if (sequence !== state.current.sequence) return;
      state.current.page = page;
      state.current.more = !!answer.next;
      setRecords((shown) => (page === 1 ? answer.results : [...shown, ...answer.results]));
    } catch {
      if (sequence === state.current.sequence) state.current.more = false;
    } finally {
      if (sequence === state.current.sequence) setLoading(false);
    }
  };

  useEffect(() => {
    const timer = setTimeout(() => void load(search, 1), RECORD_SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
    // Reloads from the first page whenever the text or kind changes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search, kind]);

  return (
    <Select
      autoFocus
      defaultOpen
      showSearch
      filterOption={false}
      style={{ width: '100%' }}
      data-testid="composer-record-search"
      placeholder={t(`composer.target.${kind}`)}
      loading={loading}
      onSearch={setSearch}
      onBlur={onCancel}
      onInputKeyDown={(event) => event.key === 'Escape' && onCancel()}
      onPopupScroll={(event) => {
        const target = event.currentTarget;
        if (!loading && state.current.more && target.scrollTop + target.clientHeight >= target.scrollHeight - 16) void load(search, state.current.page + 1);
      }}
      options={records.map((record) => ({ value: record.id, label: recordLabel(kind, record, t) }))}
      onSelect={(value, option) => onPick({ id: Number(value), label: String(option.label) })}
    />
  );
}
