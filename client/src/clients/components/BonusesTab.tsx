import { PlusOutlined } from '@ant-design/icons';
import { Button, InputNumber, Modal, Space, Table, Typography } from 'antd';
import { isAxiosError } from 'axios';
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { openExternal } from '../../services/core/desktopHost';
import { formatDate } from '../../services/core/formats';
import type { PagedList } from '../../services/core/api/types/apiTypes';
import { Pager } from '../../shared/layout/Pager';
import { toast } from '../../shared/services/toast';
import { useClientCard } from '../hooks/useClientCard';
import { clientServices } from '../services/clientServices';
import { saveFile } from '../services/workbook';
import type { BonusTransaction } from '../types/Client';
import { answerDetail } from '../utils/answerDetail';
import { ConfirmDeleteButton } from './ConfirmDeleteButton';

const PAGE_SIZE = 10;

/** The client's bonus transactions, adding and deleting them, and the bonus card's wallet passes. */
export default function BonusesTab() {
  const { t } = useTranslation();
  const { client, reload } = useClientCard();
  const [page, setPage] = useState(1);
  const [list, setList] = useState<PagedList<BonusTransaction> | null>(null);
  const [adding, setAdding] = useState(false);
  const [amount, setAmount] = useState<number | null>(null);
  const [saving, setSaving] = useState(false);

  const load = useCallback(() => {
    clientServices()
      .clients.listBonuses(client.id, { page, pageSize: PAGE_SIZE, skip_error_handling: page > 1 })
      .then(setList, (error) => {
        // The page vanished (rows deleted elsewhere): start again from the first one.
        if (isAxiosError(error) && error.response?.status === 404 && page > 1) setPage(1);
      });
  }, [client.id, page]);
  useEffect(load, [load]);

  const add = async () => {
    if (!amount || saving) return;
    setSaving(true);
    try {
      await clientServices().clients.createBonusTransaction(client.id, amount);
      setAdding(false);
      setAmount(null);
      load();
      reload();
    } finally {
      setSaving(false);
    }
  };
  const remove = async (transaction: BonusTransaction) => {
    await clientServices().clients.deleteBonusTransaction(client.id, transaction.id);
    load();
    reload();
  };

  const card = client.bonus?.id;
  const wallet = async (kind: 'apple' | 'google') => {
    if (!card) return toast.info(t('clients.bonuses.no_card'));
    try {
      if (kind === 'apple') saveFile(await clientServices().clients.walletPass(card), `bonus-${card}.pkpass`);
      else {
        const url = await clientServices().clients.googleWalletUrl(card);
        if (!url) throw new Error('no url');
        openExternal(url);
      }
    } catch (error) {
      toast.error((await answerDetail(error)) ?? t(kind === 'apple' ? 'clients.bonuses.pkpass_failed' : 'clients.bonuses.google_failed'));
    }
  };

  return (
    <Space direction="vertical" style={{ width: '100%' }} data-testid="client-bonuses">
      <Space wrap>
        <Button type="primary" icon={<PlusOutlined />} onClick={() => setAdding(true)} data-testid="bonus-add">
          {t('clients.actions.add')}
        </Button>
        <Button onClick={() => void wallet('apple')} data-testid="bonus-wallet-apple">{t('clients.bonuses.apple')}</Button>
        <Button onClick={() => void wallet('google')} data-testid="bonus-wallet-google">{t('clients.bonuses.google')}</Button>
        <Typography.Text>
          {t('clients.bonuses.balance')}: {Number(client.bonus?.amount ?? 0)} B
        </Typography.Text>
      </Space>
      <Table<BonusTransaction>
        rowKey="id"
        size="small"
        pagination={false}
        dataSource={list?.results ?? []}
        columns={[
          {
            key: 'amount',
            title: t('clients.bonuses.amount'),
            render: (_, row) => (
              <Typography.Text type={Number(row.amount) > 0 ? 'success' : 'danger'}>{t('clients.bonuses.value', { amount: Number(row.amount) })}</Typography.Text>
            ),
          },
          { key: 'date', title: t('clients.bonuses.date'), render: (_, row) => formatDate(row.created_at) },
          {
            key: 'actions',
            width: 60,
            render: (_, row) => (
              <ConfirmDeleteButton question={t('clients.bonuses.confirm_delete')} onConfirm={() => remove(row)} />
            ),
          },
        ]}
      />
      <Pager page={page} pageSize={PAGE_SIZE} count={list?.count ?? 0} onChange={(next) => setPage(next)} />
      <Modal
        open={adding}
        title={t('clients.bonuses.add_title')}
        onCancel={() => setAdding(false)}
        onOk={() => void add()}
        okButtonProps={{ disabled: !amount, loading: saving }}
        okText={t('clients.actions.save')}
        cancelText={t('clients.actions.cancel')}
      >
        <InputNumber autoFocus style={{ width: '100%' }} value={amount} onChange={(value) => setAmount(value)} placeholder={t('clients.bonuses.amount_hint')} />
      </Modal>
    </Space>
  );
}
