import { Card, Col, Row, Statistic } from 'antd';
import { useTranslation } from 'react-i18next';
import { formatMoney } from '../../services/core/formats';
import type { ClientStats } from '../types/Client';
import { repeatRentalsPercent } from '../utils/listFilters';

export function ClientStatsBar({ stats }: { stats: ClientStats }) {
  const { t } = useTranslation();
  return (
    <Row gutter={12} className="client-stats" data-testid="client-stats">
      <Col xs={12} md={6}>
        <Card size="small">
          <Statistic title={t('clients.stats.count')} value={stats.count ?? 0} />
        </Card>
      </Col>
      <Col xs={12} md={6}>
        <Card size="small">
          <Statistic title={t('clients.stats.repeat')} value={repeatRentalsPercent(stats)} />
        </Card>
      </Col>
      <Col xs={12} md={6}>
        <Card size="small">
          <Statistic
            title={t('clients.stats.overdue')}
            value={stats.overdue_count ?? 0}
            suffix={<small>· {formatMoney(stats.overdue_amount)}</small>}
          />
        </Card>
      </Col>
      <Col xs={12} md={6}>
        <Card size="small">
          <Statistic title={t('clients.stats.average')} value={formatMoney(stats.avg)} />
        </Card>
      </Col>
    </Row>
  );
}
