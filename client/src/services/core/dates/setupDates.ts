import dayjs from 'dayjs';
import utc from 'dayjs/plugin/utc';
import timezone from 'dayjs/plugin/timezone';
import 'dayjs/locale/ru';
import 'dayjs/locale/en';

export const LOCAL_ZONE = 'Asia/Almaty';

export function setupDates(): void {
  dayjs.extend(utc);
  dayjs.extend(timezone);
  dayjs.locale('ru');
  dayjs.tz.setDefault(LOCAL_ZONE);
}
