export { currencySymbol } from './currencySymbol';
export { formatAmount } from './formatAmount';
export { formatDate } from './formatDate';
export { formatMoney } from './formatMoney';
export { formatNumber } from './formatNumber';
export { formatPhone } from './formatPhone';
export { labelWithNote } from './labelWithNote';
export { moneySettings } from './moneySettings';
export { LOCAL_ZONE, localToday, toLocalZone } from './toLocalZone';
