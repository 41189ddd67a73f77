import { Avatar, List, Typography } from 'antd';
import { BehaviorSubject } from 'rxjs';
import { useObservable } from '../../hooks/useObservable';

export interface SuggestionEntry {
  key: string;
  label: string;
  hint?: string;
  avatar?: string | null;
}

interface SuggestionState {
  items: SuggestionEntry[];
  index: number;
  pick(entry: SuggestionEntry): void;
}

/** The open "@" or "/" list, driven by the editor's keys as well as by the mouse. */
export class SuggestionPopup {
  readonly state$ = new BehaviorSubject<SuggestionState | null>(null);

  get open(): boolean {
    return this.state$.value !== null;
  }

  show(items: SuggestionEntry[], pick: (entry: SuggestionEntry) => void): void {
    const index = Math.min(this.state$.value?.index ?? 0, Math.max(0, items.length - 1));
    this.state$.next({ items, index, pick });
  }

  close(): void {
    this.state$.next(null);
  }

  /** Up, down, Enter and Escape while the list is open; true when the key was used. */
  key(key: string): boolean {
    const state = this.state$.value;
    if (!state) return false;
    const count = state.items.length;
    if (key === 'ArrowDown' || key === 'ArrowUp') {
      if (count) this.state$.next({ ...state, index: (state.index + (key === 'ArrowDown' ? 1 : count - 1)) % count });
      return true;
    }
    if (key === 'Enter') {
      const entry = state.items[state.index];
      if (entry) state.pick(entry);
      return true;
    }
    if (key === 'Escape') {
      this.close();
      return true;
    }
    return false;
  }
}

export function SuggestionList({ popup }: { popup: SuggestionPopup }) {
  const state = useObservable(popup.state$, popup.state$.value);
  if (!state?.items.length) return null;
  return (
    <List
      size="small"
      bordered
      data-testid="composer-suggestions"
      style={{ maxHeight: 240, overflowY: 'auto', background: 'var(--ant-color-bg-elevated, #fff)' }}
      dataSource={state.items}
      renderItem={(entry, index) => (
        <List.Item
          key={entry.key}
          onMouseDown={(event) => {
            event.preventDefault();
            state.pick(entry);
          }}
          style={{ cursor: 'pointer', background: index === state.index ? 'rgba(22,119,255,0.1)' : undefined }}
        >
          <List.Item.Meta
            avatar={entry.avatar !== undefined ? <Avatar size="small" src={entry.avatar || undefined}>{entry.label.charAt(0)}</Avatar> : undefined}
            title={entry.label}
            description={entry.hint ? <Typography.Text type="secondary">{entry.hint}</Typography.Text> : undefined}
          />
        </List.Item>
      )}
    />
  );
}
