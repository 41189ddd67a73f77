import { useEffect, useRef } from 'react';
import type { ScheduleViewProps } from '../ScheduleViewProps';
import { ScheduleUnitCard } from './ScheduleUnitCard';

/** The schedule on a phone: one card per unit, the next page loaded as the list's end comes into view. */
export function SchedulePhoneList({ units, period, days, states, colorOf, statusName, hasMore, onEndReached }: ScheduleViewProps) {
  const sentinelRef = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const sentinel = sentinelRef.current;
    if (!sentinel || !hasMore || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => entries.some((entry) => entry.isIntersecting) && onEndReached(), { rootMargin: '0px 0px 200px 0px' });
    observer.observe(sentinel);
    return () => observer.disconnect();
  }, [hasMore, onEndReached, units.length]);

  return (
    <div className="schedule-cards" data-testid="schedule-cards">
      {units.map((unit) => (
        <ScheduleUnitCard key={unit.id} unit={unit} period={period} days={days} state={unit.state != null ? states[String(unit.state)] : undefined} colorOf={colorOf} statusName={statusName} />
      ))}
      <div ref={sentinelRef} className="schedule-cards-end" data-testid="schedule-sentinel" />
    </div>
  );
}
