// The page's own words, in Japanese and English, and the switch between them, remembered. The
// module's texts (the rows, their messages, the notation) and the windows stay as they are.
'use strict';

const TolvaneWords = (() => {
    const kStore = 'tolvane.language';
    const words = {
        title: { ja: 'Tolvane インチ寸法換算', en: 'Tolvane inch dimension converter' },
        views: { ja: '表示', en: 'View' },
        languages: { ja: '言語', en: 'Language' },
        viewWindows: { ja: '一件ずつ', en: 'One at a time' },
        viewList: { ja: 'リスト', en: 'List' },
        intro: {
            ja: '図面のインチ寸法を1行に1つ書くと、ミリの換算値をすぐに表に出します。ネットワークを使わず、このファイルだけで動きます。',
            en: 'Type inch dimensions as the drawing writes them, one a line; the table shows their millimetres as you type. Works offline, from this one file.',
        },
        tolerancesHeading: { ja: '一般公差', en: 'General tolerances' },
        tolerancesHint: {
            ja: '図面の表題欄の一般公差を ± のインチで書きます。小数の寸法は書いた桁数の欄 (1.23 なら .xx)、分数の寸法は「分数」の欄を使います。',
            en: 'The general tolerances of the title block, ± in inches. A decimal dimension takes the box of the decimals it is written with (1.23 takes .xx), a fraction the fraction box.',
        },
        plusMinusInch: { ja: '± インチ', en: '± inch' },
        fractionBox: { ja: '分数 ± インチ', en: 'Fraction ± inch' },
        example: { ja: '例 {value}', en: 'e.g. {value}' },
        kind: { ja: '寸法の種類', en: 'Kind of dimension' },
        kindAuto: { ja: '自動', en: 'Automatic' },
        kindDecimal: { ja: '小数', en: 'Decimal' },
        kindFraction: { ja: '分数', en: 'Fraction' },
        listHeading: { ja: '寸法', en: 'Dimensions' },
        listLabel: { ja: '寸法リスト', en: 'Dimension list' },
        listHint: { ja: '1行に1寸法。ファイルをここへドロップしても開けます。', en: 'One dimension a line; a file dropped here opens too.' },
        openFile: { ja: 'ファイルを開く (.txt, .csv, .tsv, .xlsx)', en: 'Open a file (.txt, .csv, .tsv, .xlsx)' },
        exact: { ja: '厳密に計算', en: 'Exact arithmetic' },
        copy: { ja: 'コピー', en: 'Copy' },
        saveCsv: { ja: 'CSV を保存', en: 'Save CSV' },
        sheetColumn: { ja: '寸法の列', en: 'Dimension column' },
        replaceTitle: { ja: '入力した一覧を置き換えますか', en: 'Replace the list you typed?' },
        replaceYes: { ja: '置き換える', en: 'Replace' },
        replaceNo: { ja: 'やめる', en: 'Cancel' },
        saveXlsx: { ja: 'xlsx を保存', en: 'Save xlsx' },
        saveJsonl: { ja: 'JSON Lines を保存', en: 'Save JSON Lines' },
        converting: { ja: '換算中', en: 'Converting' },
        cancel: { ja: '中止', en: 'Cancel' },
        notation: { ja: '書き方', en: 'Notation' },
        resultsHeading: { ja: '換算結果', en: 'Results' },
        search: { ja: '入力を検索', en: 'Find in the inputs' },
        resultsTable: { ja: '換算結果の表', en: 'Results table' },
        columnLine: { ja: '行', en: 'Line' },
        columnRecord: { ja: 'レコード', en: 'Record' },
        columnInput: { ja: '入力', en: 'Input' },
        columnMm: { ja: '換算値 (mm)', en: 'Millimetres' },
        columnMethod: { ja: '変換方法', en: 'Method' },
        columnRaw: { ja: '無換算値 ×25.4', en: 'Inch × 25.4' },
        error: { ja: '⚠ エラー: ', en: '⚠ Error: ' },
        errorCard: { ja: '⚠ エラー', en: '⚠ Error' },

        counts: { ja: '{rows} 行、エラー {errors} 行', en: '{rows} rows, {errors} errors' },
        found: { ja: '、検索に合う行 {found}', en: ', {found} found' },
        convertingNow: { ja: '換算中…', en: 'Converting…' },
        cancelled: { ja: '中止しました', en: 'Cancelled' },
        differs: { ja: 'ウィンドウの計算と違う', en: 'the windows give otherwise' },
        fileEmpty: { ja: '「{name}」は空のファイルです。一覧を空にしました', en: '{name} is empty: the list is empty now' },
        replaceText: { ja: '「{name}」を開くと、入力した一覧は消えます。', en: 'Opening {name} replaces the list you typed.' },
        fileSheet: {
            ja: '「{name}」を表として読みました。寸法の列を選ぶと、1レコードを1行に換算します。ここに書くと表は閉じます',
            en: '{name} is read as a sheet: choose the dimension column, and each record gives a row. What you type here closes it',
        },
        sheetHeader: { ja: '見出し: {fields}', en: 'Header: {fields}' },
        chooseColumn: { ja: '寸法の列を選んで下さい', en: 'Choose the dimension column' },
        columnLetters: { ja: '({letters} 列)', en: '(column {letters})' },
        cannotRead: { ja: '「{name}」を読めません', en: 'Cannot read {name}' },
        longFile: {
            ja: '「{name}」の {count} 文字を換算しています。ここに書くとその一覧に替わります',
            en: 'Converting the {count} characters of {name}; what you type here replaces it',
        },
        longCopy: { ja: '長い一覧はコピーせず CSV か xlsx を保存して下さい', en: 'A list this long is not copied: save the CSV or the xlsx' },
        cannotXlsx: { ja: 'xlsx を作れません', en: 'Cannot make the xlsx' },
        copied: { ja: '表をコピーしました', en: 'Table copied' },
        cannotCopy: { ja: 'コピーできません', en: 'Cannot copy' },
        saved: { ja: '{name} を保存しました', en: 'Saved {name}' },

        // Beside the first row that a general tolerance not given yet leaves an error.
        missing: {
            ja: '一般公差がまだありません: 表題欄の{box}の公差を上の欄に書いて下さい',
            en: 'No general tolerance yet: type the title block\'s {box} tolerance into its box above',
        },
        missingFraction: { ja: '分数', en: 'fraction' },
        missingDecimal: { ja: '小数 (.x ～ .xxxx)', en: 'decimal (.x to .xxxx)' },

        // What a method says, shown on demand under it.
        methodNearest: {
            ja: '小数第{k}位を四捨五入し、小数第{n}位まで示す',
            en: 'the {kth} decimal rounded half up: {n} decimals shown',
        },
        methodLimits: {
            ja: '小数第{k}位で上限を切り捨て、下限を切り上げて小数第{n}位まで示す (限界が公差の内に入る)',
            en: 'at the {kth} decimal the upper limit cut and the lower limit raised: {n} decimals shown, inside the tolerance',
        },
        methodCut: {
            ja: '小数第{k}位で切り捨て、小数第{n}位まで示す (MAX を超えない)',
            en: 'cut at the {kth} decimal: {n} decimals shown, never above the MAX',
        },
        methodRaise: {
            ja: '小数第{k}位で切り上げ、小数第{n}位まで示す (MIN を下回らない)',
            en: 'raised at the {kth} decimal: {n} decimals shown, never below the MIN',
        },
        methodCutWritten: {
            ja: '書いた小数の桁数の次の桁で切り捨てる (MAX を超えない)',
            en: 'cut at the decimal after those written: never above the MAX',
        },
        methodRaiseWritten: {
            ja: '書いた小数の桁数の次の桁で切り上げる (MIN を下回らない)',
            en: 'raised at the decimal after those written: never below the MIN',
        },
        methodExactDecimal: {
            ja: '分数 {fraction} を正確な小数 {decimal} にして小数の規則で換算',
            en: 'the fraction {fraction} converted by the decimal rules as its exact decimal {decimal}',
        },
        methodOr: {
            ja: '又は: 同じ公差の範囲を「下限 ~ 上限」の限界寸法で書いた形',
            en: '又は (or): the same tolerance zone written as its limits, lower ~ upper',
        },
    };

    let language = 'ja';
    try {
        if (localStorage.getItem(kStore) === 'en') language = 'en';
    } catch (e) { /* no storage: Japanese */ }
    const changes = [];

    // The word in the page's language, its {names} filled in from `values`.
    function word(key, values = {}) {
        return words[key][language].replace(/\{(\w+)\}/g, (all, name) => String(values[name]));
    }

    // Every element's word: its text (data-word), placeholder (data-word-placeholder, with its
    // data-example) and name (data-word-label); the style's words as custom properties.
    function apply() {
        document.documentElement.lang = language;
        document.title = word('title');
        for (const e of document.querySelectorAll('[data-word]')) {
            e.textContent = word(e.dataset.word);
            // Inside the windows, whose texts stay Japanese, a word says its own language.
            if (e.parentElement.closest('[lang]') !== document.documentElement) e.lang = language;
        }
        for (const e of document.querySelectorAll('[data-word-placeholder]'))
            e.placeholder = word(e.dataset.wordPlaceholder, { value: e.dataset.example });
        for (const e of document.querySelectorAll('[data-word-label]')) e.setAttribute('aria-label', word(e.dataset.wordLabel));
        for (const key of ['columnLine', 'columnRecord', 'columnInput', 'columnMm', 'columnMethod', 'columnRaw', 'error', 'errorCard'])
            document.documentElement.style.setProperty(`--word-${key}`, JSON.stringify(word(key)));
        for (const b of document.querySelectorAll('[data-language]'))
            b.setAttribute('aria-pressed', String(b.dataset.language === language));
    }

    function use(chosen) {
        if (chosen === language || !(chosen in words.title)) return;
        language = chosen;
        try { localStorage.setItem(kStore, chosen); } catch (e) { /* not remembered */ }
        apply();
        for (const change of changes) change();
    }

    const ordinal = (k) => `${k}${{ 1: 'st', 2: 'nd', 3: 'rd' }[k] || 'th'}`;

    // What a row's method, and the 又は of its converted values, say: one line, or ''.
    function explain(method, converted) {
        const said = [];
        let exactDecimal = null;
        const label = method.replace(/ \((\S+) = (\S+)\)$/, (all, fraction, decimal) => {
            exactDecimal = { fraction, decimal };
            return '';
        });
        const forms = [
            [/^(\d)桁目を4捨5入して?(\d)桁表示$/, 'methodNearest'],
            [/^(\d)桁目の上限切捨\/下限切上(\d)桁表示$/, 'methodLimits'],
            [/^(\d)桁目を切捨て(\d)桁表示$/, 'methodCut'],
            [/^(\d)桁目を切上げ(\d)桁表示$/, 'methodRaise'],
            [/^入力桁数\+1桁位置切捨て$/, 'methodCutWritten'],
            [/^入力桁数\+1桁位置切上げ$/, 'methodRaiseWritten'],
        ];
        for (const [form, key] of forms) {
            const m = form.exec(label);
            if (m) said.push(word(key, { k: m[1], kth: ordinal(m[1]), n: m[2] }));
        }
        if (exactDecimal) said.push(word('methodExactDecimal', exactDecimal));
        if (converted.includes(' 又は ')) said.push(word('methodOr'));
        return said.join(language === 'ja' ? '。' : '; ');
    }

    return { word, apply, use, explain, language: () => language, onChange: (f) => changes.push(f) };
})();

// The switch, and the words in place before the page is first drawn.
for (const b of document.querySelectorAll('[data-language]'))
    b.addEventListener('click', () => TolvaneWords.use(b.dataset.language));
TolvaneWords.apply();
