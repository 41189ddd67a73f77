import { Space, Tag } from 'antd';
import { useTranslation } from 'react-i18next';
import type { ClientTickRelation, Rating } from '../types/Client';
import { ratingColour, readableTextColour } from '../utils/badgeColours';

export function RatingBadge({ rating }: { rating: Rating }) {
  const colour = ratingColour(rating.code ?? rating.color);
  return (
    <Tag color={colour} style={{ color: readableTextColour(colour), marginInlineEnd: 0 }}>
      {rating.name}
    </Tag>
  );
}

/** A client's ratings as badges on their colours, "Not specified" without any. */
export function RatingBadges({ ticks, ratingById }: { ticks?: ClientTickRelation[]; ratingById: Record<string, Rating> }) {
  const { t } = useTranslation();
  const shown = (ticks ?? []).map((relation) => ratingById[relation.tick]).filter((rating): rating is Rating => !!rating);
  if (!shown.length) return <span className="text-muted">{t('clients.not_specified')}</span>;
  return (
    <Space size={4} wrap>
      {shown.map((rating) => (
        <RatingBadge key={rating.id} rating={rating} />
      ))}
    </Space>
  );
}
