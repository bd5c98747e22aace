// What the page says where tolvane-convert names its options and @ lines: the rows' messages of
// a general tolerance not given name the page's boxes. The native rows as the page writes them.
const kConverterToPage = [
    ['一般公差の表がありません。--general-decimal か @general-decimal の行で与えて下さい ' +
     '(no general tolerances: give --general-decimal or an @general-decimal line)',
     '一般公差の表がありません。一般公差の .x ～ .xxxx の欄に書いて下さい ' +
     '(no general tolerances: type them into the boxes .x to .xxxx)'],
    ['分数の一般公差がありません。--general-fraction か @general-fraction の行で与えて下さい ' +
     '(no fraction general tolerance: give --general-fraction or an @general-fraction line)',
     '分数の一般公差がありません。一般公差の「分数」の欄に書いて下さい ' +
     '(no fraction general tolerance: type it into the fraction box)'],
];

// The messages hold no comma, quote or tab: the same in every format.
export const inThePageWords = (text) =>
    kConverterToPage.reduce((t, [converter, page]) => t.split(converter).join(page), text);
