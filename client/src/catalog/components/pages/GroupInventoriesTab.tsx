import { PlusOutlined } from '@ant-design/icons';
import { Button } from 'antd';
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router-dom';
import { useAppNavigate } from '../../../routers/utils/useAppNavigate';
import { InventoryTable } from '../lists/InventoryTable';

/** The units of a product, with write-off, change of product and transfer. */
export default function GroupInventoriesTab() {
  const { t } = useTranslation();
  const { id } = useParams();
  const navigate = useAppNavigate();
  const fixed = useMemo(() => ({ group: id }), [id]);
  return (
    <div data-testid="group-inventories">
      <Button icon={<PlusOutlined />} style={{ marginBottom: 12 }} onClick={() => navigate(`/groups/${id}/inventories/add`)}>
        {t('catalog.add.inventory')}
      </Button>
      <InventoryTable fixed={fixed} searchDelay={500} productActions />
    </div>
  );
}
