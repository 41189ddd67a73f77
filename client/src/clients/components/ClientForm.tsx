import { CameraOutlined, UploadOutlined } from '@ant-design/icons';
import { Alert, Button, Col, DatePicker, Divider, Form, Input, Radio, Row, Space, Upload } from 'antd';
import { isAxiosError } from 'axios';
import type { CountryCode } from 'libphonenumber-js';
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAppContext } from '../../app/context/AppContext';
import { errorBody } from '../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../services/core/api/utils/firstBodyText';
import { PhoneInput } from '../../shared/inputs/PhoneInput';
import { toast } from '../../shared/services/toast';
import { useDuplicateCheck } from '../hooks/useDuplicateCheck';
import { useClientReferences } from '../hooks/useClientReferences';
import { clientServices } from '../services/clientServices';
import { scanIdCard } from '../services/idCardScan';
import { saveClient } from '../services/saveClient';
import { INDIVIDUAL, LEGAL, type Client, type RatingNote } from '../types/Client';
import { BIK_MAX_LENGTH, IIN_LENGTH, iinMaskLength, isEmail, maskDigits } from '../utils/documentNumbers';
import { clientFieldErrors } from '../utils/fieldErrors';
import { dayFieldProps } from '../../services/core/dates/dayField';
import { phoneCountry, phoneProblem } from '../utils/phone';
import { CustomFieldInputs } from './CustomFieldInputs';
import { DuplicateNotice } from './DuplicateNotice';
import { AttractionSelect, DiscountSelect, RatingSelect } from './ReferenceSelects';

const NAME_MAX_LENGTH = 255;

/** The one tenant that keeps framework agreements with its clients. */
const AGREEMENT_TENANT_ID = 64;

export interface ClientFormProps {
  /** The client to edit; without it the form creates one. */
  clientId?: number;
  /** Values loaded for editing, or preset by the caller (the order editor) for a new client. */
  initialValues?: Record<string, unknown>;
  onSaved(client: Client, created: boolean): void;
  onCancel?(): void;
  /** Opens another client's edit form (from the duplicate notice). */
  onOpenExisting?(client: Client): void;
}

const digitsOnly = (length: number) => ({ normalize: (value: unknown) => maskDigits(value, length) });

/** Create or edit a client: private person or company, documents, ratings and custom fields. */
export function ClientForm({ clientId, initialValues, onSaved, onCancel, onOpenExisting }: ClientFormProps) {
  const { t } = useTranslation();
  const { settings, tenant } = useAppContext();
  const { ratingById } = useClientReferences();
  const [form] = Form.useForm();
  const [saving, setSaving] = useState(false);
  const [general, setGeneral] = useState<string[]>([]);
  const [scanning, setScanning] = useState(false);
  const editing = clientId !== undefined;
  const defaultCountry = ((settings?.country as string | undefined) || tenant?.country || 'KZ') as CountryCode;
  const iinLength = iinMaskLength(settings);
  const customFields = useMemo(() => settings?.custom_fields?.client ?? [], [settings]);

  const type = Form.useWatch('type', form) ?? INDIVIDUAL;
  const name = Form.useWatch('name', form);
  const iin = Form.useWatch(['individual', 'iin'], form);
  const ticks: number[] = Form.useWatch('ticks', form) ?? [];
  const signed = Form.useWatch('signed', form);
  const sameName = useDuplicateCheck('name', name, !editing);
  const sameIin = useDuplicateCheck('individual_passport__iin', iin, !editing && type === INDIVIDUAL);

  useEffect(() => {
    form.resetFields();
    form.setFieldsValue({ type: INDIVIDUAL, ...(initialValues ?? {}) });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [initialValues]);

  const submit = async () => {
    if (saving) return;
    try {
      await form.validateFields();
    } catch (error) {
      // Save stays pressable: pressing it shows what is missing or wrong, at the first such field.
      const first = (error as { errorFields?: { name: (string | number)[] }[] })?.errorFields?.[0];
      if (first) form.scrollToField(first.name);
      return;
    }
    setSaving(true);
    setGeneral([]);
    const values = form.getFieldsValue(true);
    try {
      const { client, unsaved } = await saveClient(clientServices(), values, { id: clientId, country: defaultCountry });
      if (unsaved.length) toast.warning(t('clients.form.partly_saved'), unsaved.map((part) => t(`clients.form.unsaved.${part}`)).join(', '));
      onSaved(client, !editing);
    } catch (error) {
      showRefusal(error, values.type ?? INDIVIDUAL);
    } finally {
      setSaving(false);
    }
  };

  // The service's messages go on their fields; what has no field shows above the form. The
  // typed values stay as they are.
  const showRefusal = (error: unknown, clientType: number) => {
    const status = isAxiosError(error) ? error.response?.status : undefined;
    if (status === 400) {
      const { fields, general: rest } = clientFieldErrors(errorBody(error), clientType, customFields.map((field) => field.name));
      form.setFields(fields);
      setGeneral(rest);
      if (fields.length) form.scrollToField(fields[0].name);
      return;
    }
    const text = isAxiosError(error) && error.response ? firstBodyText(error.response.data) : '';
    setGeneral([text || t(isAxiosError(error) && !error.response ? 'clients.form.connection_lost' : 'clients.form.save_failed')]);
  };

  const scan = async (file: File) => {
    const failed = t('clients.form.scan_failed');
    setScanning(true);
    setGeneral((shown) => shown.filter((text) => text !== failed));
    try {
      const { fields, attachment } = await scanIdCard(file);
      const { name: scannedName, ...passport } = fields;
      form.setFieldsValue({
        ...(scannedName ? { name: scannedName } : {}),
        type: INDIVIDUAL,
        individual: { ...(form.getFieldValue('individual') ?? {}), ...passport },
        files: [...(form.getFieldValue('files') ?? []), attachment],
      });
    } catch {
      setGeneral((shown) => [...shown, failed]);
    } finally {
      setScanning(false);
    }
  };

  const phoneRule = {
    validator: (_: unknown, value: string) => {
      const problem = phoneProblem(value);
      return problem ? Promise.reject(new Error(t(problem === 'required' ? 'clients.form.phone_required' : 'clients.form.phone_invalid'))) : Promise.resolve();
    },
  };
  const emailRule = {
    validator: (_: unknown, value: string) => (!value || isEmail(value) ? Promise.resolve() : Promise.reject(new Error(t('clients.form.email_invalid')))),
  };
  const notes: Record<number, RatingNote> = Form.useWatch('notes', form) ?? {};

  return (
    <Form
      form={form}
      layout="vertical"
      onFinish={() => void submit()}
      data-testid="client-form"
      disabled={saving}
    >
      {general.length > 0 && <Alert type="error" showIcon message={general.join('\n')} style={{ marginBottom: 16 }} data-testid="client-form-error" />}
      {sameName && <DuplicateNotice text={t('clients.form.duplicate_name')} onOpen={() => onOpenExisting?.(sameName)} />}
      {sameIin && <DuplicateNotice text={t('clients.form.duplicate_iin')} onOpen={() => onOpenExisting?.(sameIin)} />}
      <Row gutter={16}>
        <Col xs={24} md={12}>
          <Form.Item
            name="name"
            label={t('clients.fields.name')}
            rules={[
              { required: true, whitespace: true, message: t('clients.form.name_required') },
              // Said, not cut off: a pasted long name stays whole for the user to shorten.
              { max: NAME_MAX_LENGTH, message: t('clients.form.name_too_long', { count: NAME_MAX_LENGTH }) },
            ]}
          >
            <Input data-testid="client-name" />
          </Form.Item>
        </Col>
        <Col xs={24} md={12}>
          <Form.Item name="type" label={t('clients.fields.type')} rules={[{ required: true }]}>
            <Radio.Group
              optionType="button"
              options={[
                { value: INDIVIDUAL, label: t('clients.type.individual') },
                { value: LEGAL, label: t('clients.type.legal') },
              ]}
            />
          </Form.Item>
        </Col>
        <Col xs={24} md={12}>
          <Form.Item name="phone" label={t('clients.fields.phone')} required rules={[phoneRule]} validateTrigger={['onChange', 'onBlur']}>
            <PhoneInput id="client-phone" defaultCountry={phoneCountry(initialValues?.phone, defaultCountry)} />
          </Form.Item>
        </Col>
        <Col xs={24} md={12}>
          <Form.Item name="email" label={t('clients.fields.email')} rules={[emailRule]}>
            <Input type="email" data-testid="client-email" />
          </Form.Item>
        </Col>
        <Col xs={24} md={12}>
          {/* The chosen photo waits in the form's store and is sent after the record is saved. */}
          <Form.Item label={t('clients.fields.avatar')}>
            <Upload
              accept="image/*"
              maxCount={1}
              beforeUpload={(file) => {
                form.setFieldValue('avatar', file);
                return false;
              }}
              onRemove={() => form.setFieldValue('avatar', undefined)}
            >
              <Button icon={<UploadOutlined />}>{t('clients.form.choose_photo')}</Button>
            </Upload>
          </Form.Item>
        </Col>
      </Row>

      {type === INDIVIDUAL ? (
        <>
          <Divider orientation="left">
            <Space>
              {t('clients.form.passport')}
              <span data-testid="client-scan">
                <Upload accept="image/*" maxCount={1} showUploadList={false} beforeUpload={(file) => (void scan(file), false)}>
                  <Button size="small" icon={<CameraOutlined />} loading={scanning}>
                    {t('clients.form.scan')}
                  </Button>
                </Upload>
              </span>
            </Space>
          </Divider>
          <Row gutter={16}>
            <Col xs={24} md={8}>
              <Form.Item name={['individual', 'iin']} label={t('clients.fields.iin')} {...digitsOnly(iinLength)}>
                <Input inputMode="numeric" maxLength={iinLength} data-testid="client-iin" />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['individual', 'document_number']} label={t('clients.fields.document_number')}>
                <Input maxLength={50} data-testid="client-document-number" />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['individual', 'birth_date']} label={t('clients.fields.birth_date')} {...dayFieldProps}>
                <DatePicker format="DD.MM.YYYY" style={{ width: '100%' }} />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['individual', 'issuer_manual']} label={t('clients.fields.issuer')}>
                <Input />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['individual', 'issue_date']} label={t('clients.fields.issue_date')} {...dayFieldProps}>
                <DatePicker format="DD.MM.YYYY" style={{ width: '100%' }} />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['individual', 'issue_date_end']} label={t('clients.fields.issue_date_end')} {...dayFieldProps}>
                <DatePicker format="DD.MM.YYYY" style={{ width: '100%' }} />
              </Form.Item>
            </Col>
          </Row>
        </>
      ) : (
        <>
          <Divider orientation="left">{t('clients.form.company')}</Divider>
          <Row gutter={16}>
            <Col xs={24} md={8}>
              <Form.Item name={['legal', 'bin']} label={t('clients.fields.bin')} {...digitsOnly(IIN_LENGTH)}>
                <Input inputMode="numeric" maxLength={IIN_LENGTH} data-testid="client-bin" />
              </Form.Item>
            </Col>
            <Col xs={24} md={16}>
              <Form.Item name={['legal', 'address']} label={t('clients.fields.address')}>
                <Input />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['legal', 'director']} label={t('clients.fields.director')}>
                <Input />
              </Form.Item>
            </Col>
            <Col xs={24} md={8}>
              <Form.Item name={['legal', 'iban']} label={t('clients.fields.iban')}>
                <Input />
              </Form.Item>
            </Col>
            <Col xs={24} md={4}>
              <Form.Item name={['legal', 'bank']} label={t('clients.fields.bank')}>
                <Input />
              </Form.Item>
            </Col>
            <Col xs={24} md={4}>
              <Form.Item name={['legal', 'bik']} label={t('clients.fields.bik')}>
                <Input maxLength={BIK_MAX_LENGTH} />
              </Form.Item>
            </Col>
          </Row>
        </>
      )}

      <Divider />
      <Row gutter={16}>
        <Col xs={24} md={12}>
          <Form.Item name="attraction" label={t('clients.fields.attraction')}>
            <AttractionSelect />
          </Form.Item>
        </Col>
        <Col xs={24} md={12}>
          <Form.Item name="discount" label={t('clients.fields.discount')}>
            <DiscountSelect />
          </Form.Item>
        </Col>
        <Col xs={24} md={12}>
          <Form.Item name="ticks" label={t('clients.fields.ticks')}>
            <RatingSelect />
          </Form.Item>
        </Col>
      </Row>
      {ticks.map((tick) => (
        <Form.Item
          key={tick}
          name={['notes', tick, 'body']}
          label={t('clients.form.rating_note', { name: ratingById[tick]?.name ?? tick })}
          extra={notes[tick]?.author ? t('clients.form.note_author', { author: notes[tick]?.author }) : undefined}
        >
          <Input.TextArea autoSize={{ minRows: 1 }} />
        </Form.Item>
      ))}
      {tenant?.id === AGREEMENT_TENANT_ID && (
        <Row gutter={16}>
          <Col xs={24} md={8}>
            <Form.Item name="signed" label={t('clients.form.agreement')}>
              <Radio.Group
                onChange={() => form.setFieldsValue({ sign_date: null, sign_expires: null })}
                options={[
                  { value: true, label: t('clients.form.signed') },
                  { value: false, label: t('clients.form.not_signed') },
                ]}
              />
            </Form.Item>
          </Col>
          <Col xs={24} md={8}>
            <Form.Item name="sign_date" label={t('clients.form.sign_date')} {...dayFieldProps}>
              <DatePicker disabled={!signed} format="DD.MM.YYYY" style={{ width: '100%' }} />
            </Form.Item>
          </Col>
          <Col xs={24} md={8}>
            <Form.Item name="sign_expires" label={t('clients.form.sign_expires')} {...dayFieldProps}>
              <DatePicker disabled={!signed} format="DD.MM.YYYY" style={{ width: '100%' }} />
            </Form.Item>
          </Col>
        </Row>
      )}
      <CustomFieldInputs fields={customFields} />
      <Space>
        <Button type="primary" htmlType="submit" loading={saving} data-testid="client-save">
          {t('clients.actions.save')}
        </Button>
        {onCancel && <Button onClick={onCancel}>{t('clients.actions.cancel')}</Button>}
      </Space>
    </Form>
  );
}
