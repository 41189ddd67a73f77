import { Button, Card, Form, Input, Result, Spin, Typography } from 'antd';
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router-dom';
import { core } from '../../services/core';
import { isConnectionError } from '../../services/core/api/utils/errorBody';
import type { PublicInvite } from '../../services/core/session/InvitesService';
import type { TokenObject } from '../../services/core/session/types/sessionTypes';
import { INVITE_EMAIL } from '../utils/emailPattern';
import { inviteFieldErrors } from '../utils/inviteFieldErrors';
import { passwordRules } from '../utils/formRules';

interface Values {
  email?: string;
  first_name?: string;
  last_name?: string;
  password: string;
}

/** Accepting an invitation from a company. */
export default function InvitePage() {
  const { t } = useTranslation();
  const { token = '' } = useParams();
  const navigate = useNavigate();
  const [form] = Form.useForm<Values>();
  const [invite, setInvite] = useState<PublicInvite | null | undefined>(undefined);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    core()
      .invites.getPublic(token)
      .then((data) => live && setInvite(data))
      .catch(() => live && setInvite(null));
    return () => {
      live = false;
    };
  }, [token]);

  if (invite === undefined) return <Spin style={{ display: 'block', margin: 48 }} />;
  if (invite === null || invite.status !== 'pending') {
    const key = invite === null ? 'invalid' : invite.status;
    return (
      <div className="centered-page" data-testid="invite-status">
        <Result status="warning" title={t(`users.invite.public.${key}`)} subTitle={t(`users.invite.public.${key}_text`)} />
      </div>
    );
  }

  const newUser = invite.user_exists === false;
  const submit = async (values: Values) => {
    if (busy) return;
    setBusy(true);
    const { invites, session } = core();
    try {
      const answer = await invites.accept(token, {
        ...(invite.email ? {} : { email: values.email?.trim() }),
        first_name: values.first_name?.trim(),
        ...(values.last_name?.trim() ? { last_name: values.last_name.trim() } : {}),
        password: values.password,
      });
      session.setToken(answer as TokenObject);
      navigate('/', { replace: true });
    } catch (error) {
      const generic = isConnectionError(error) ? t('interceptors.connection_lost') : t('common.error.generic');
      form.setFields(inviteFieldErrors(error, generic));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="centered-page" data-testid="invite">
      <Card style={{ width: 420 }}>
        <Typography.Title level={4}>{t('users.invite.public.title', { company: invite.company })}</Typography.Title>
        {invite.role && <Typography.Paragraph type="secondary">{invite.role}</Typography.Paragraph>}
        <Form<Values> form={form} layout="vertical" onFinish={submit} initialValues={{ email: invite.email ?? '' }} requiredMark={false}>
          <Form.Item
            name="email"
            label={t('auth.email')}
            rules={[
              { required: true, message: t('errors.required') },
              { pattern: INVITE_EMAIL, message: t('auth.invalid_email') },
            ]}
          >
            <Input type="email" disabled={!!invite.email} />
          </Form.Item>
          {newUser && (
            <>
              <Form.Item name="first_name" label={t('users.first_name')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
                <Input />
              </Form.Item>
              <Form.Item name="last_name" label={t('users.last_name')} rules={[{ required: true, whitespace: true, message: t('errors.required') }]}>
                <Input />
              </Form.Item>
            </>
          )}
          <Form.Item
            name="password"
            label={t(newUser ? 'users.invite.public.password_new' : 'users.invite.public.password_known')}
            rules={passwordRules(t)}
          >
            <Input.Password autoComplete={newUser ? 'new-password' : 'current-password'} />
          </Form.Item>
          <Button type="primary" htmlType="submit" block loading={busy}>
            {t('users.invite.public.accept')}
          </Button>
        </Form>
      </Card>
    </div>
  );
}
