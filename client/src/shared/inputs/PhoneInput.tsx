import { Input, Select, Space } from 'antd';
import { AsYouType, getCountries, getCountryCallingCode, type CountryCode } from 'libphonenumber-js';
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';

const FIRST = ['KZ', 'KG', 'UZ', 'TR', 'SA'] as CountryCode[];

interface Props {
  value?: string;
  onChange?(value: string): void;
  defaultCountry?: CountryCode;
  id?: string;
}

function flag(country: string): string {
  return country.replace(/./g, (c) => String.fromCodePoint(127397 + c.charCodeAt(0)));
}

/** International phone input: country selector and the number; stores "+<digits>". */
export function PhoneInput({ value = '', onChange, defaultCountry = 'KZ', id }: Props) {
  const { i18n } = useTranslation();
  const [country, setCountry] = useState<CountryCode>(defaultCountry);
  const names = useMemo(
    () => new Intl.DisplayNames([i18n.language.startsWith('en') ? 'en' : 'ru'], { type: 'region' }),
    [i18n.language],
  );
  const options = useMemo(() => {
    const rest = getCountries().filter((code) => !FIRST.includes(code));
    const option = (code: CountryCode) => ({
      value: code,
      label: `${flag(code)} +${getCountryCallingCode(code)}`,
      search: `${names.of(code) ?? code} ${code} ${getCountryCallingCode(code)}`,
    });
    return [
      ...FIRST.map(option),
      { value: '---', label: '──────', disabled: true, search: '' },
      ...rest.map(option).sort((a, b) => a.search.localeCompare(b.search)),
    ];
  }, [names]);

  const display = value ? new AsYouType(country).input(value) : '';
  const change = (text: string) => {
    const digits = text.replace(/\D/g, '');
    if (!digits) return onChange?.('');
    const withCode = text.trim().startsWith('+') ? digits : `${getCountryCallingCode(country)}${digits}`;
    onChange?.(`+${withCode}`);
  };
  return (
    <Space.Compact style={{ width: '100%' }}>
      <Select
        value={country}
        style={{ width: 120 }}
        showSearch
        options={options}
        optionFilterProp="search"
        onChange={(code) => setCountry(code as CountryCode)}
        popupMatchSelectWidth={280}
      />
      <Input
        id={id}
        type="tel"
        value={display}
        placeholder={`+${getCountryCallingCode(country)}`}
        onChange={(event) => change(event.target.value)}
      />
    </Space.Compact>
  );
}
