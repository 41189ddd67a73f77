import { Button, Upload, type UploadFile } from 'antd';
import { useTranslation } from 'react-i18next';

/** Photos chosen for upload after the record exists; nothing is sent while choosing. */
export function PhotoInput({ files, onChange, testId }: { files: UploadFile[]; onChange(files: UploadFile[]): void; testId?: string }) {
  const { t } = useTranslation();
  return (
    <Upload
      multiple
      accept="image/*"
      listType="picture"
      fileList={files}
      beforeUpload={() => false}
      onChange={({ fileList }) => onChange(fileList)}
    >
      <Button data-testid={testId}>{t('orders.action.add_photos')}</Button>
    </Upload>
  );
}

/** The chosen photos as files. */
export const chosenFiles = (files: UploadFile[]): File[] => files.flatMap((file) => (file.originFileObj ? [file.originFileObj as File] : []));
