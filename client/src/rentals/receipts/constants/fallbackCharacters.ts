// Stand-ins for characters a code page lacks: Kazakh letters become their
// nearest Russian or Latin look-alikes, typographic signs their plain forms.
export const FALLBACK_CHARACTERS: Readonly<Record<string, string>> = {
  Ә: 'А', ә: 'а', Ғ: 'Г', ғ: 'г', Қ: 'К', қ: 'к', Ң: 'Н', ң: 'н', Ө: 'О', ө: 'о',
  Ұ: 'У', ұ: 'у', Ү: 'У', ү: 'у', Һ: 'Х', һ: 'х', І: 'I', і: 'i',
  '₸': 'тг', '₽': 'р.', '—': '-', '–': '-',
  '«': '"', '»': '"', '“': '"', '”': '"', '„': '"', '‘': "'", '’': "'",
  '…': '...', '№': 'N', '×': 'x',
};

// What a character with neither a place in the code page nor a stand-in prints as.
export const UNPRINTABLE_CHARACTER = '?';
