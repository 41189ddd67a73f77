import dayjs from 'dayjs';
import 'dayjs/locale/ru';
import 'dayjs/locale/en';
import './tenantZone';

export function setupDates(): void {
  dayjs.locale('ru');
}
