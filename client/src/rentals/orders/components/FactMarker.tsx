import { ClockCircleOutlined } from '@ant-design/icons';
import { Popover } from 'antd';
import type { MouseEvent } from 'react';
import { formatDate } from '../../../services/core/formats';

/** A mark beside a planned moment when the actual one is known; the popover tells it. */
export function FactMarker({ moment, label, testId }: { moment: string | null | undefined; label: string; testId: string }) {
  if (!moment) return null;
  const stop = (event: MouseEvent) => event.stopPropagation();
  return (
    <Popover content={<span data-testid={`${testId}-popover`}>{label}: {formatDate(moment)}</span>}>
      <ClockCircleOutlined className="order-fact-marker" data-testid={testId} aria-label={label} onClick={stop} />
    </Popover>
  );
}
