import { DatePicker, Select, Space, Table, Tag } from 'antd';
import type { ColumnsType } from 'antd/es/table';
import dayjs from 'dayjs';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { toLocalZone } from '../../../services/core/formats/toLocalZone';
import { readableTextColor } from '../../utils/colorAlpha';
import { useAddressFilters } from '../../hooks/useAddressFilters';
import { useCatalogLookups } from '../../hooks/useCatalogLookups';
import { useStaff } from '../hooks/useStaff';
import { stocktaking } from '../services/stocktakingServices';
import { FIRST_CHECK, monthPeriod, reportTable, type ReportEntry, type ReportLine } from '../utils/reportTable';
import '../stocktaking.css';

/** Checks of a period by employee: what each condition became. */
export default function ReportTab() {
  const { t } = useTranslation();
  const lookups = useCatalogLookups();
  const { staff, nameOf } = useStaff();
  const { filters, setFilters } = useAddressFilters();
  const [monthStart, monthEnd] = useMemo(() => monthPeriod(toLocalZone(new Date()).format('YYYY-MM-DD')), []);
  const from = filters.created_at__date__gte ?? monthStart;
  const to = filters.created_at__date__lte ?? monthEnd;
  const [lines, setLines] = useState<ReportLine[]>([]);
  const [loading, setLoading] = useState(false);
  useEffect(() => {
    let alive = true;
    setLoading(true);
    stocktaking()
      .checks.report({ created_at__date__gte: from, created_at__date__lte: to, ...(filters.created_by ? { created_by: filters.created_by } : {}) })
      .then((rows) => alive && setLines(reportTable(rows)), () => alive && setLines([]))
      .finally(() => alive && setLoading(false));
    return () => {
      alive = false;
    };
  }, [from, to, filters.created_by]);

  const entries = (list: ReportEntry[] | undefined) =>
    list?.map((entry) => {
      const state = lookups.stateById[String(entry.state)];
      return (
        <div key={entry.state} className="stocktaking-report-entry">
          <Tag color={state?.color} style={state ? { color: readableTextColor(state.color) } : undefined}>{state?.name ?? `#${entry.state}`}</Tag>
          <span>{entry.count}</span>
        </div>
      );
    });
  const cell = (key: string) => ({
    key,
    onCell: (line: ReportLine) => ({ className: line.cells[key]?.length ? '' : 'stocktaking-empty' }),
    render: (_: unknown, line: ReportLine) => entries(line.cells[key]),
  });
  const columns: ColumnsType<ReportLine> = [
    { key: 'employee', title: t('inventorization.columns.created_by'), fixed: 'left', render: (_, line) => nameOf(line.employee) },
    { ...cell(FIRST_CHECK), title: t('inventorization.report.first_check') },
    ...lookups.states.map((state) => ({ ...cell(String(state.id)), title: state.name })),
  ];
  return (
    <div className="catalog-list stocktaking-report" data-testid="stocktaking-report">
      <div className="catalog-toolbar">
        <Space wrap>
          <DatePicker.RangePicker
            value={[dayjs(from), dayjs(to)]}
            allowClear={false}
            onChange={(range) => range?.[0] && range[1] && setFilters({ created_at__date__gte: range[0].format('YYYY-MM-DD'), created_at__date__lte: range[1].format('YYYY-MM-DD') })}
          />
          <Select allowClear showSearch optionFilterProp="label" placeholder={t('inventorization.columns.created_by')} value={filters.created_by} onChange={(value) => setFilters({ created_by: value ?? null })} style={{ width: 200 }} options={staff.map((user) => ({ value: String(user.value), label: user.label }))} />
        </Space>
      </div>
      <Table<ReportLine> rowKey={(line) => String(line.employee)} size="middle" bordered loading={loading} columns={columns} dataSource={lines} pagination={false} scroll={{ x: true }} locale={{ emptyText: t('catalog.no_data') }} />
    </div>
  );
}
