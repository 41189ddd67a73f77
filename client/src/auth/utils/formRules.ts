import type { Rule } from 'antd/es/form';
import type { TFunction } from 'i18next';

/** A password: required and at least 8 characters. */
export const passwordRules = (t: TFunction): Rule[] => [
  { required: true, message: t('errors.required') },
  { min: 8, message: t('auth.password_min') },
];
