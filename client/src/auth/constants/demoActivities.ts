/** Kinds of business offered in the demo request, with the Russian label sent to the service. */
export const DEMO_ACTIVITIES = [
  { key: 'stroy', label: 'Строительные инструменты' },
  { key: 'closes', label: 'Одежда и аксессуары' },
  { key: 'video', label: 'Фото и видео техника' },
  { key: 'sport', label: 'Спорт и отдых' },
  { key: 'electicity', label: 'Электроника и IT' },
  { key: 'inventory', label: 'Мебель и инвентарь' },
  { key: 'building', label: 'Недвижимость' },
  { key: 'taxi', label: 'Таксопарк' },
  { key: 'auto', label: 'Автопрокат' },
  { key: 'different', label: 'Другое' },
] as const;
