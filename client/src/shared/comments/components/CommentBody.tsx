import { Avatar, Popover, Space, Typography } from 'antd';
import { Fragment } from 'react';
import type { StaffUser } from '../../../services/core/settings/UsersService';
import type { CommentLink } from '../../attachments/types/attachmentTypes';
import { linkFor, splitBody } from '../utils/bodyTokens';
import { userName } from '../utils/recordKinds';
import { safeMarkup } from '../utils/safeMarkup';

interface Props {
  body: string;
  links?: CommentLink[];
  users: StaffUser[];
}

function UserCard({ user }: { user: StaffUser }) {
  return (
    <Space>
      <Avatar src={user.avatar || undefined}>{userName(user).charAt(0)}</Avatar>
      <Space direction="vertical" size={0}>
        <Typography.Text strong>{userName(user)}</Typography.Text>
        <Typography.Text type="secondary">{user.email || user.phone}</Typography.Text>
      </Space>
    </Space>
  );
}

/** A comment's text with its mentions and record links, the rest reduced to safe markup. */
export function CommentBody({ body, links, users }: Props) {
  return (
    <div style={{ whiteSpace: 'pre-wrap' }} data-testid="comment-body">
      {splitBody(body).map((segment, index) => {
        if ('text' in segment) return <span key={index} dangerouslySetInnerHTML={{ __html: safeMarkup(segment.text) }} />;
        if (segment.kind === 'user') {
          const user = users.find((entry) => entry.id === segment.id);
          if (!user) return <span key={index} className="comment-mention">#{segment.id}</span>;
          return (
            <Popover key={index} content={<UserCard user={user} />}>
              <span className="comment-mention">@{userName(user)}</span>
            </Popover>
          );
        }
        const link = linkFor(links, segment.kind, segment.id);
        if (!link) return <Fragment key={index}>{segment.raw}</Fragment>;
        const label = link.label || `#${segment.id}`;
        return link.url ? (
          <a key={index} className="comment-link" href={link.url} target="_blank" rel="noopener noreferrer">
            {label}
          </a>
        ) : (
          <span key={index} className="comment-link">{label}</span>
        );
      })}
    </div>
  );
}
