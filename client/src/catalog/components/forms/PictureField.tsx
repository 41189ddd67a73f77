import { UploadOutlined } from '@ant-design/icons';
import { Button, Space, Upload } from 'antd';
import { useTranslation } from 'react-i18next';

/** A picture: the stored URL, a newly chosen file, or null once cleared. */
export function PictureField({ value, onChange }: { value?: string | File | null; onChange?(value: string | File | null): void }) {
  const { t } = useTranslation();
  const preview = typeof value === 'string' ? value : value instanceof File ? URL.createObjectURL(value) : null;
  return (
    <Space>
      {preview && <img className="catalog-thumb" src={preview} alt="" />}
      <Upload accept="image/*" showUploadList={false} beforeUpload={(file) => (onChange?.(file), false)}>
        <Button icon={<UploadOutlined />}>{t('catalog.picture.choose')}</Button>
      </Upload>
      {value && <Button onClick={() => onChange?.(null)}>{t('catalog.picture.remove')}</Button>}
    </Space>
  );
}
