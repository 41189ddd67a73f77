import { DownloadOutlined, LeftOutlined, RightOutlined } from '@ant-design/icons';
import { Button, DatePicker, Empty, Input, Select, Space, Spin } from 'antd';
import dayjs, { type Dayjs } from 'dayjs';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router-dom';
import { useAppContext } from '../../../app/context/AppContext';
import { localToday } from '../../../services/core/formats/toLocalZone';
import { isConnected } from '../../../services/core/settings/utils/moduleChecks';
import { EVERY_PAGE_SIZE, readEveryPage } from '../../../services/core/api/readEveryPage';
import { ReadingProgress } from '../../../shared/components/ReadingProgress';
import { usePagedReading } from '../../../shared/hooks/usePagedReading';
import { toast } from '../../../shared/services/toast';
import { MAX_DAYS } from '../../constants/scheduleLayout';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { useDebouncedValue } from '../../hooks/useDebouncedValue';
import { useSchedulePages } from '../../hooks/useSchedulePages';
import { catalog } from '../../services/catalogServices';
import { bookingColor } from '../../utils/scheduleBookings';
import { scheduleDays } from '../../utils/scheduleDays';
import { SCHEDULE_EXPORT_COLUMNS, scheduleExportRows } from '../../utils/scheduleExport';
import { monthPeriod, periodFrom, resolvePeriod, scheduleAddressQuery, type SchedulePeriod } from '../../utils/schedulePeriod';
import { downloadText, toCsv } from '../../utils/csvExport';
import { ScheduleGrid } from './ScheduleGrid';
import { ScheduleLegend } from './ScheduleLegend';
import { SchedulePhoneList } from './phone/SchedulePhoneList';
import '../../catalog.css';

const SEARCH_DELAY_MS = 300;
const DAY = 'YYYY-MM-DD';

/** Which unit is booked when: a day-by-day grid of the filtered units' bookings. */
export default function SchedulePage() {
  const { t } = useTranslation();
  const { settings, access, integrationMap, integrationConnectionMap, isMobile } = useAppContext();
  const lookups = useCatalogLookups();
  const [params, setParams] = useSearchParams();
  const today = localToday();
  const [period, setPeriod] = useState<SchedulePeriod>(() =>
    resolvePeriod({ start_at: params.get('start_at'), end_at: params.get('end_at'), month: params.get('month') }, today),
  );
  const [searchText, setSearchText] = useState(params.get('search') ?? '');
  const search = useDebouncedValue(searchText.trim(), SEARCH_DELAY_MS);
  const [category, setCategory] = useState<string | undefined>(params.get('category') ?? undefined);
  const [rentalPoint, setRentalPoint] = useState<string | undefined>(params.get('rental_point') ?? undefined);
  const group = params.get('group') ?? undefined;

  // The address follows the filters without adding history entries.
  useEffect(() => {
    const next = scheduleAddressQuery({ search, category, rental_point: rentalPoint, group }, period, today);
    setParams(next, { replace: true });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [search, category, rentalPoint, group, period]);

  const query = useMemo(
    () => ({
      ...(search ? { search } : {}),
      ...(category ? { category } : {}),
      ...(rentalPoint ? { rental_point: rentalPoint } : {}),
      ...(group ? { group } : {}),
      start_at: period.start,
      end_at: period.end,
      disabled: false,
    }),
    [search, category, rentalPoint, group, period],
  );
  const fetchPage = useCallback((pageParams: Record<string, unknown>) => catalog().inventories.schedules(pageParams), []);
  const { units, loading, hasMore, count, loadMore } = useSchedulePages(fetchPage, query);

  const days = useMemo(() => scheduleDays(period, today), [period, today]);
  const colorOf = useCallback((status: number) => bookingColor(settings, status), [settings]);
  const statusName = useCallback((status: number) => t(`catalog.order_status.${status}`), [t]);
  const showLegend = isConnected(integrationMap, integrationConnectionMap, 'inventorization') && access.hasTypePerm('inventorization');

  const exporting = usePagedReading();
  const exportAll = async () => {
    try {
      const all = await exporting.run((options) => readEveryPage((next) => catalog().inventories.schedules({ ...query, page: next, pageSize: EVERY_PAGE_SIZE }), options));
      if (all === null) return;
      const rows = scheduleExportRows(all.results, lookups.stateById, statusName);
      if (rows.length === 0) {
        toast.info(t('catalog.export.empty'));
        return;
      }
      const titles = SCHEDULE_EXPORT_COLUMNS.map((key) => [key, t(`catalog.schedule.export.${key}`)] as [typeof key, string]);
      downloadText(toCsv(rows, titles), 'catalog-schedule.csv');
    } catch {
      toast.error(t('catalog.export.failed'));
    }
  };

  const shiftMonth = (by: number) => setPeriod(monthPeriod(dayjs(period.start, DAY).add(by, 'month')));
  const onRange = (range: [Dayjs | null, Dayjs | null] | null) => {
    if (!range?.[0] || !range[1]) return setPeriod(resolvePeriod({}, today));
    const [from, to] = range[0].isAfter(range[1]) ? [range[1], range[0]] : [range[0], range[1]];
    setPeriod(periodFrom(from.format(DAY), to.diff(from, 'day') + 1));
  };

  return (
    <div className="schedule-page" data-testid="schedule-page">
      <Space wrap className="schedule-filters">
        <Input.Search allowClear placeholder={t('catalog.filters.search')} value={searchText} onChange={(event) => setSearchText(event.target.value)} style={{ width: 220 }} data-testid="schedule-search" />
        <Select allowClear placeholder={t('catalog.filters.category')} value={category} onChange={setCategory} style={{ width: 180 }} options={lookups.categories.map((item) => ({ value: String(item.id), label: item.name }))} />
        <Select allowClear placeholder={t('catalog.filters.rental_point')} value={rentalPoint} onChange={setRentalPoint} style={{ width: 180 }} options={lookups.rentalPoints.map((item) => ({ value: String(item.id), label: item.name }))} />
        <Button icon={<LeftOutlined />} onClick={() => shiftMonth(-1)} aria-label={t('catalog.schedule.previous_month')} />
        <DatePicker.RangePicker
          value={[dayjs(period.start, DAY), dayjs(period.end, DAY)]}
          onChange={(range) => onRange(range as [Dayjs | null, Dayjs | null] | null)}
          format="DD.MM.YYYY"
          data-testid="schedule-range"
        />
        <Button icon={<RightOutlined />} onClick={() => shiftMonth(1)} aria-label={t('catalog.schedule.next_month')} />
        <Button icon={<DownloadOutlined />} loading={exporting.busy} onClick={() => void exportAll()} data-testid="schedule-export">
          {t('catalog.export.button')}
        </Button>
        <ReadingProgress reading={exporting} />
        <span className="schedule-count" data-testid="schedule-count" data-shown={units.length} data-count={count}>{t('catalog.schedule.shown', { shown: units.length, count })}</span>
        {period.days >= MAX_DAYS && <span className="schedule-hint">{t('catalog.schedule.max_days', { count: MAX_DAYS })}</span>}
      </Space>
      {showLegend && <ScheduleLegend states={lookups.stateById} />}
      {units.length === 0 && !loading ? (
        <Empty description={t('catalog.no_data')} data-testid="schedule-empty" />
      ) : isMobile ? (
        <SchedulePhoneList units={units} period={period} days={days} states={lookups.stateById} colorOf={colorOf} statusName={statusName} hasMore={hasMore} onEndReached={loadMore} />
      ) : (
        <ScheduleGrid
          units={units}
          period={period}
          days={days}
          states={lookups.stateById}
          colorOf={colorOf}
          statusName={statusName}
          hasMore={hasMore}
          onEndReached={loadMore}
          count={count}
          height="calc(100vh - 220px)"
        />
      )}
      {loading && <Spin className="schedule-loading" />}
    </div>
  );
}
