import { Checkbox, Divider, Input, Modal, Space, Typography, type UploadFile } from 'antd';
import type { Dayjs } from 'dayjs';
import { useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toast } from '../../../shared/services/toast';
import { useBarcodeScan } from '../../orders/hooks/useBarcodeScan';
import type { OrderItem } from '../../orders/types/Order';
import { playErrorSound } from '../../orders/utils/errorSound';
import { fromPickerValue } from '../../orders/utils/localMoments';
import type { ActionExtras, LineAction } from '../types/Lifecycle';
import { lineOfBarcode, selectionGroups } from '../utils/selectionGroups';
import { MomentPicker } from './MomentPicker';
import { PhotoInput, chosenFiles } from './PhotoInput';

export interface SelectionRequest {
  action: LineAction;
  title: string;
  lines: OrderItem[];
  selectable(line: OrderItem): boolean;
}

export interface SelectionResult {
  ids: number[];
  extras: ActionExtras;
}

const MOMENT_PLACEHOLDER: Record<LineAction, string> = {
  collect: 'orders.side_menu.collect_date',
  issue: 'orders.side_menu.issue_date',
  receive: 'orders.side_menu.product_accept_date',
};

export const lineLabel = (line: OrderItem): string =>
  [line.inventory?.name ?? (line.group_name as string | undefined) ?? `#${line.id}`, line.inventory?.unique_id ? `(${line.inventory.unique_id})` : ''].filter(Boolean).join(' ');

/** Chooses the lines of a collect, issue or return, with a comment, photos and the moment. */
export function SelectionDialog({ request, onDone }: { request: SelectionRequest; onDone(result: SelectionResult | null): void }) {
  const { t } = useTranslation();
  const [ticked, setTicked] = useState<Set<number>>(new Set());
  const [comment, setComment] = useState('');
  const [photos, setPhotos] = useState<UploadFile[]>([]);
  const [moment, setMoment] = useState<Dayjs | null>(null);
  const body = useRef<HTMLDivElement>(null);
  const groups = useMemo(() => selectionGroups(request.lines), [request.lines]);
  const selectable = useMemo(() => request.lines.filter(request.selectable), [request]);
  const tick = (ids: number[], on: boolean) => setTicked((current) => {
    const next = new Set(current);
    ids.forEach((id) => (on ? next.add(id) : next.delete(id)));
    return next;
  });

  useBarcodeScan((code) => {
    const line = lineOfBarcode(selectable, code);
    if (line) {
      tick([line.id!], true);
      toast.success(t('orders.inventories.barcode_added', { barcode: code }));
    } else {
      playErrorSound();
      toast.error(t('orders.inventories.barcode_not_found', { barcode: code }));
    }
  }, body);

  const allIds = selectable.map((line) => line.id!);
  const allTicked = allIds.length > 0 && allIds.every((id) => ticked.has(id));
  return (
    <Modal
      open
      title={request.title}
      onCancel={() => onDone(null)}
      onOk={() => onDone({ ids: allIds.filter((id) => ticked.has(id)), extras: { comment, photos: chosenFiles(photos), moment: fromPickerValue(moment) } })}
      okText={request.title}
      cancelText={t('common.cancel')}
      okButtonProps={{ disabled: ticked.size === 0, ...({ 'data-testid': 'action-selection-submit' } as object) }}
    >
      <div ref={body} data-testid="action-selection-dialog">
        <Checkbox checked={allTicked} indeterminate={!allTicked && ticked.size > 0} disabled={!allIds.length} onChange={(event) => tick(allIds, event.target.checked)} data-testid="action-selection-all">
          {t('orders.inventories.all_inventories')}
        </Checkbox>
        {groups.map((group) => (
          <div key={group.key} data-testid="action-selection-group">
            <Divider style={{ margin: '8px 0' }} />
            {group.kind !== 'single' && group.lines.length > 1 ? (
              <Typography.Text type="secondary">{lineLabel(group.lines[0]).replace(/\s*\(.*\)$/, '')} · {group.lines.length}</Typography.Text>
            ) : null}
            <Space direction="vertical" size={2} style={{ display: 'flex' }}>
              {group.lines.map((line) => (
                <Checkbox
                  key={line.id ?? line.key ?? ''}
                  checked={line.id != null && ticked.has(line.id)}
                  disabled={!request.selectable(line)}
                  onChange={(event) => tick([line.id!], event.target.checked)}
                  data-testid="action-selection-line"
                >
                  {lineLabel(line)}
                </Checkbox>
              ))}
            </Space>
          </div>
        ))}
        <Divider style={{ margin: '8px 0' }} />
        <Space direction="vertical" style={{ display: 'flex' }}>
          <Input.TextArea value={comment} onChange={(event) => setComment(event.target.value)} placeholder={t('orders.action.comment')} autoSize={{ minRows: 2 }} data-testid="action-selection-comment" />
          <PhotoInput files={photos} onChange={setPhotos} testId="action-selection-photos" />
          <MomentPicker value={moment} placeholder={t(MOMENT_PLACEHOLDER[request.action])} onChange={setMoment} testId="action-selection-moment" />
        </Space>
      </div>
    </Modal>
  );
}
