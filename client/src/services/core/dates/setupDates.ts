import dayjs from 'dayjs';
import 'dayjs/locale/ru';
import 'dayjs/locale/en';
import { LOCAL_ZONE } from '../formats/toLocalZone';

export function setupDates(): void {
  dayjs.locale('ru');
  dayjs.tz.setDefault(LOCAL_ZONE);
}
