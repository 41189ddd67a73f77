export const FORM_NAMES = [
  'nominative_singular',
  'nominative_plural',
  'genitive_singular',
  'genitive_plural',
  'dative_singular',
  'dative_plural',
  'accusative_singular',
  'accusative_plural',
  'instrumental_singular',
  'instrumental_plural',
  'prepositional_singular',
  'prepositional_plural',
] as const;

export type FormName = (typeof FORM_NAMES)[number];
export type WordForms = Partial<Record<FormName, string>>;

/** Forms in the order of FORM_NAMES; a shorter list leaves the rest undefined. */
function forms(...words: string[]): WordForms {
  return Object.fromEntries(words.map((word, i) => [FORM_NAMES[i], word]));
}

/** The built-in names of the main kinds of things, per language (tenant labels replace them). */
export const BUILT_IN_WORD_FORMS: Record<'ru' | 'en', Record<string, WordForms>> = {
  ru: {
    inventory: forms('инвентарь', 'инвентари', 'инвентаря', 'инвентарей', 'инвентарю', 'инвентарям', 'инвентарь', 'инвентари', 'инвентарём', 'инвентарями', 'об инвентаре', 'об инвентарях'),
    inventory_group: forms('продукт', 'продуктов', 'продукта', 'продуктов', 'продукту', 'продуктам', 'продукт', 'продукты', 'продуктом', 'продуктами', 'о продукте', 'о продуктах'),
    inventory_set: forms('комплект', 'комплектов', 'комплекта', 'комплектов', 'комплекту', 'комплектам', 'комплект', 'комплекты', 'комплектом', 'комплектами', 'о комплекте', 'о комплектах'),
    inventorization: forms('инвентаризация', 'инвентаризации', 'инвентаризации', 'инвентаризаций', 'инвентаризации', 'инвентаризациям', 'инвентаризацию', 'инвентаризации', 'инвентаризацией', 'инвентаризациями', 'об инвентаризации', 'об инвентаризациях'),
    service: forms('услуга', 'услуг', 'услуги', 'услуг', 'услуге', 'услугам', 'услугу', 'услуги', 'услугой', 'услугами', 'о услуге', 'о услугах'),
    request: forms('запрос', 'запросы'),
    client: forms('клиент', 'клиенты', 'клиента', 'клиентов', 'клиенту', 'клиентам', 'клиента', 'клиентов', 'клиентом', 'клиентами', 'о клиенте', 'о клиентах'),
    workshop: forms('мастерская', 'мастерских', 'мастерской', 'мастерских', 'мастерской', 'мастерским', 'мастерскую', 'мастерские', 'мастерской', 'мастерскими', 'о мастерской', 'о мастерских'),
    deposit: forms('залог', 'залоги', 'залога', 'залогов', 'залогу', 'залогам', 'залог', 'залоги', 'залогом', 'залогами', 'о залоге', 'о залогах'),
    rental_point: forms('пункт проката', 'пункты проката', 'пункта проката', 'пунктов проката', 'пункту проката', 'пунктам проката', 'пункт проката', 'пункты проката', 'пунктом проката', 'пунктами проката', 'о пункте проката', 'о пунктах проката'),
    reserve: forms('забронировано'),
    inrent: forms('в аренде'),
    canceled: forms('отменено'),
    completed: forms('завершено'),
    debtor: forms('должник'),
    exceed: forms('просрочено'),
    deleted: forms('архив'),
  },
  en: {
    inventory: forms('inventory', 'inventories', 'of the inventory', 'of the inventories', 'to the inventory', 'to the inventories', 'inventory', 'inventories', 'with the inventory', 'with the inventories', 'about the inventory', 'about the inventories'),
    inventory_group: forms('Product', 'Products', 'of the product', 'of products', 'to the product', 'to products', 'Product', 'Products', 'with the product', 'with products', 'about the product', 'about products'),
    inventory_set: forms('Set', 'Sets', 'of the set', 'of sets', 'to the set', 'to sets', 'Set', 'Sets', 'with the set', 'with sets', 'about the set', 'about sets'),
    inventorization: forms('inventory audit', 'inventory audits', "inventory audit's", "inventory audits'", 'to the inventory audit', 'to the inventory audits', 'inventory audit', 'inventory audits', 'with the inventory audit', 'with the inventory audits', 'about the inventory audit', 'about the inventory audits'),
    service: forms('Service', 'Services', 'of the service', 'of services', 'to the service', 'to services', 'Service', 'Services', 'with the service', 'with services', 'about the service', 'about services'),
    request: forms('request', 'requests'),
    client: forms('client', 'clients', 'clients', 'clients', 'to client', 'to clients', 'client', 'clients', 'with client', 'with clients', 'about client', 'about clients'),
    workshop: forms('workshop', 'workshops', "workshop's", "workshops'", 'workshop', 'workshops', 'workshop', 'workshops', 'with workshop', 'with workshops', 'about workshop', 'about workshops'),
    deposit: forms('deposit', 'deposits', 'of the deposit', 'of the deposits', 'to the deposit', 'to the deposits', 'deposit', 'deposits', 'with the deposit', 'with the deposits', 'about the deposit', 'about the deposits'),
    rental_point: forms('rental point', 'rental points', 'rental point', 'rental points', 'rental point', 'rental points', 'rental point', 'rental points', 'rental point', 'rental points', 'about rental point', 'about rental points'),
    reserve: forms('booked'),
    inrent: forms('in rent'),
    canceled: forms('canceled'),
    completed: forms('completed'),
    debtor: forms('debtor'),
    exceed: forms('expired'),
    deleted: forms('archived'),
  },
};

/** The alternative naming of clients offered to taxi fleets in the labels settings. */
export const DRIVER_WORD_FORMS: WordForms = forms('водитель', 'водители', 'водителя', 'водителей', 'водителю', 'водителям', 'водителя', 'водителей', 'водителем', 'водителями', 'водителе', 'водителях');

export const ENTITY_KEYS = Object.keys(BUILT_IN_WORD_FORMS.ru);
