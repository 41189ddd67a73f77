import { AudioOutlined, LinkOutlined, PaperClipOutlined, SendOutlined, VideoCameraOutlined } from '@ant-design/icons';
import Mention from '@tiptap/extension-mention';
import { EditorContent, useEditor } from '@tiptap/react';
import StarterKit from '@tiptap/starter-kit';
import { Button, Dropdown, List, Space, Tag, Tooltip, Typography } from 'antd';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../../app/context/AppContext';
import { core } from '../../../services/core';
import { EMPTY_PAGED_LIST } from '../../../services/core/api/types/apiTypes';
import { attachmentServices } from '../../attachments';
import { AttachmentItemRow } from '../../attachments/components/AttachmentItemRow';
import { usePendingUploads } from '../../attachments/hooks/usePendingUploads';
import type { Comment, CommentLink, PanelItem } from '../../attachments/types/attachmentTypes';
import { fileItem, imageItem } from '../../attachments/utils/panelItems';
import { useObservable } from '../../hooks/useObservable';
import { COMMENT_FILES_KIND, CommentSubmitter, type RemovedAttachment, canSubmit } from '../services/CommentSubmitter';
import { chipsOf, tokenOf } from '../utils/bodyTokens';
import { type DocNode, bodyFromDoc, docFromBody } from '../utils/editorContent';
import { elapsed } from '../utils/elapsed';
import { RECORD_KINDS, mentionable, userName } from '../utils/recordKinds';
import { RecordSearch } from './RecordSearch';
import { type SuggestionEntry, SuggestionList, SuggestionPopup } from './SuggestionList';
import { useRecorder } from './useRecorder';

interface Props {
  contentType: string;
  objectId?: number | null;
  context?: unknown;
  /** A comment to edit instead of writing a new one. */
  editing?: Comment | null;
  /** Plain Enter sends (when no list is open). */
  enterSends?: boolean;
  onSaved?(): void;
}

type SearchTarget = { kind: string; into: 'text' | 'chip'; at?: number };

/** Writes a comment with mentions, record links, chips and files. */
export function CommentComposer({ contentType, objectId, context, editing, enterSends, onSaved }: Props) {
  const { t } = useTranslation();
  const { profile } = useAppContext();
  const users = useObservable(core().users.users$, EMPTY_PAGED_LIST).results;
  const usersRef = useRef(users);
  usersRef.current = users;
  const selfId = profile?.id;
  const popup = useMemo(() => new SuggestionPopup(), []);
  const [search, setSearch] = useState<SearchTarget | null>(null);
  const [chips, setChips] = useState<CommentLink[]>([]);
  const [removed, setRemoved] = useState<RemovedAttachment[]>([]);
  const [saving, setSaving] = useState(false);
  const [, setVersion] = useState(0);
  const staged = usePendingUploads(useMemo(() => ({ content_type: COMMENT_FILES_KIND }), []));
  const fileInput = useRef<HTMLInputElement>(null);
  const voice = useRecorder('audio', (file) => void staged.pending.add([file]));
  const video = useRecorder('video', (file) => void staged.pending.add([file]));
  const submitRef = useRef<() => void>(() => undefined);

  const submitter = useMemo(() => {
    const { comments, images, files } = attachmentServices();
    return new CommentSubmitter({
      post: (body) => comments.post(body),
      patch: (id, body) => comments.patch(id, body),
      delete: (id) => comments.delete(id),
      refresh: () => comments.refresh(),
      uploadStaged: (id) => staged.pending.flush(id),
      deleteAttachment: (entry) => (entry.kind === 'image' ? images.delete(entry.id) : files.delete(entry.id)),
    });
  }, [staged.pending]);

  const editor = useEditor({
    extensions: [
      StarterKit.configure({ heading: false, bulletList: false, orderedList: false, listItem: false, listKeymap: false, blockquote: false, codeBlock: false, code: false, horizontalRule: false, link: false }),
      Mention.configure({
        renderText: ({ node }) => String(node.attrs.label ?? ''),
        renderHTML: ({ node }) => [
          'span',
          { 'data-type': 'mention', 'data-id': node.attrs.id, 'data-label': node.attrs.label, class: 'comment-mention' },
          String(node.attrs.id ?? '').startsWith('{user:') ? `@${node.attrs.label}` : String(node.attrs.label),
        ],
        suggestions: [
          {
            char: '@',
            items: ({ query }) =>
              mentionable(usersRef.current, selfId, query)
                .slice(0, 20)
                .map((user) => ({ key: tokenOf('user', user.id), label: userName(user), hint: user.email || user.phone || '', avatar: user.avatar ?? null })),
            render: () => ({
              onStart: (props) => popup.show(props.items, (entry) => props.command({ id: entry.key, label: entry.label })),
              onUpdate: (props) => popup.show(props.items, (entry) => props.command({ id: entry.key, label: entry.label })),
              onKeyDown: ({ event }) => popup.key(event.key),
              onExit: () => popup.close(),
            }),
          },
          {
            char: '/',
            items: ({ query }) =>
              Object.keys(RECORD_KINDS)
                .map((kind) => ({ key: kind, label: t(`composer.target.${kind}`) }))
                .filter((entry) => entry.label.toLowerCase().includes(query.toLowerCase())),
            command: ({ editor: current, range, props }) => {
              current.chain().focus().deleteRange(range).run();
              setSearch({ kind: (props as { id: string }).id, into: 'text', at: range.from });
            },
            render: () => ({
              onStart: (props) => popup.show(props.items, (entry) => props.command({ id: entry.key, label: entry.label })),
              onUpdate: (props) => popup.show(props.items, (entry) => props.command({ id: entry.key, label: entry.label })),
              onKeyDown: ({ event }) => popup.key(event.key),
              onExit: () => popup.close(),
            }),
          },
        ],
      }),
    ],
    editorProps: {
      attributes: { 'data-testid': 'composer-editor', class: 'comment-composer-editor' },
      handleKeyDown: (_view, event) => {
        if (event.key !== 'Enter' || popup.open) return false;
        if (event.ctrlKey || event.metaKey || (enterSends && !event.shiftKey)) {
          event.preventDefault();
          submitRef.current();
          return true;
        }
        return false;
      },
      handlePaste: (_view, event) => {
        const data = event.clipboardData;
        if (!data?.files.length || data.getData('text/plain')) return false;
        void staged.pending.add([...data.files]);
        return true;
      },
      handleDrop: (_view, event) => {
        const files = (event as DragEvent).dataTransfer?.files;
        if (!files?.length) return false;
        void staged.pending.add([...files]);
        return true;
      },
    },
    onUpdate: () => setVersion((value) => value + 1),
  });

  // Editing starts from the comment's own text and its links not shown in the text.
  useEffect(() => {
    if (!editor) return;
    const userLabel = (id: number) => {
      const user = usersRef.current.find((entry) => entry.id === id);
      return user ? userName(user) : undefined;
    };
    editor.commands.setContent(editing ? docFromBody(editing.body, editing.links, userLabel) : '');
    setChips(editing ? chipsOf(editing) : []);
    setRemoved([]);
    submitter.pendingId = null;
  }, [editor, editing, submitter]);

  const body = editor ? bodyFromDoc(editor.getJSON() as DocNode) : '';
  const kept = editing
    ? [...(editing.images ?? []).map(imageItem), ...(editing.files ?? []).map(fileItem)].filter((item) => !removed.some((entry) => entry.kind === item.kind && entry.id === item.id))
    : [];
  const draft = {
    body,
    chips,
    content_type: contentType,
    object_id: objectId,
    context,
    editing,
    removed,
    remaining: kept.length,
    staged: staged.items.length,
  };
  const allowed = canSubmit(draft, { saving, recording: voice.recording || video.recording });

  const submit = async () => {
    if (!allowed) return;
    setSaving(true);
    try {
      const outcome = await submitter.submit(draft);
      if (outcome === 'saved') {
        editor?.commands.setContent('');
        setChips([]);
        setRemoved([]);
        onSaved?.();
      }
    } catch {
      // The API client has reported it; the text stays for another try.
    } finally {
      setSaving(false);
    }
  };
  submitRef.current = () => void submit();

  const pickRecord = (record: { id: number; label: string }) => {
    if (!search) return;
    const token = tokenOf(search.kind, record.id);
    if (search.into === 'chip') {
      setChips((current) => (current.some((chip) => chip.content_type === search.kind && chip.object_id === record.id) ? current : [...current, { content_type: search.kind, object_id: record.id, label: record.label }]));
    } else {
      editor?.chain().focus().insertContentAt(search.at ?? editor.state.selection.from, [{ type: 'mention', attrs: { id: token, label: record.label } }, { type: 'text', text: ' ' }]).run();
    }
    setSearch(null);
  };

  const removeKept = (item: PanelItem) => item.id !== undefined && setRemoved((current) => [...current, { kind: item.kind as 'image' | 'file', id: item.id as number }]);
  const recorder = voice.recording ? voice : video.recording ? video : null;

  return (
    <div data-testid="comment-composer" style={{ position: 'relative' }}>
      <div style={{ border: '1px solid var(--ant-color-border, #d9d9d9)', borderRadius: 8, padding: '4px 8px', minHeight: 56 }}>
        <EditorContent editor={editor} />
      </div>
      <SuggestionList popup={popup} />
      {search ? <RecordSearch kind={search.kind} onPick={pickRecord} onCancel={() => setSearch(null)} /> : null}
      {chips.length ? (
        <Space wrap size={4} style={{ marginTop: 4 }}>
          {chips.map((chip) => (
            <Tag key={`${chip.content_type}:${chip.object_id}`} closable onClose={() => setChips((current) => current.filter((entry) => entry !== chip))}>
              {t(`composer.target.${chip.content_type}`)}: {chip.label ?? `#${chip.object_id}`}
            </Tag>
          ))}
        </Space>
      ) : null}
      {kept.length || staged.items.length ? (
        <List
          size="small"
          dataSource={[...staged.items, ...kept]}
          rowKey="key"
          renderItem={(item) => (
            <AttachmentItemRow item={item} onRemove={(entry) => (entry.id === undefined ? staged.pending.remove(entry.key) : removeKept(entry))} onRetry={(entry) => void staged.pending.retry(entry.key)} />
          )}
        />
      ) : null}
      <input ref={fileInput} type="file" multiple hidden onChange={(event) => {
        if (event.target.files?.length) void staged.pending.add([...event.target.files]);
        event.target.value = '';
      }} />
      <Space style={{ marginTop: 4, width: '100%', justifyContent: 'space-between' }}>
        <Space size={4}>
          <Tooltip title={t('composer.attach')}>
            <Button size="small" type="text" icon={<PaperClipOutlined />} onClick={() => fileInput.current?.click()} />
          </Tooltip>
          <Dropdown
            trigger={['click']}
            menu={{ items: Object.keys(RECORD_KINDS).map((kind) => ({ key: kind, label: t(`composer.target.${kind}`) })), onClick: ({ key }) => setSearch({ kind: key, into: 'chip' }) }}
          >
            <Button size="small" type="text" icon={<LinkOutlined />}>
              {t('composer.add_link')}
            </Button>
          </Dropdown>
          <Tooltip title={t('composer.record_voice')}>
            <Button size="small" type={voice.recording ? 'primary' : 'text'} danger={voice.recording} icon={<AudioOutlined />} disabled={video.recording} onClick={() => (voice.recording ? voice.stop() : void voice.start())} />
          </Tooltip>
          <Tooltip title={t('composer.record_video')}>
            <Button size="small" type={video.recording ? 'primary' : 'text'} danger={video.recording} icon={<VideoCameraOutlined />} disabled={voice.recording} onClick={() => (video.recording ? video.stop() : void video.start())} />
          </Tooltip>
          {recorder ? <Typography.Text type="danger" data-testid="composer-recording">{elapsed(recorder.seconds)}</Typography.Text> : null}
        </Space>
        <Button type="primary" size="small" icon={<SendOutlined />} loading={saving} disabled={!allowed} onClick={() => void submit()} data-testid="composer-send">
          {t(editing ? 'composer.save' : 'composer.send')}
        </Button>
      </Space>
    </div>
  );
}
