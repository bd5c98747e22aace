// The page's module against the native tolvane-convert: the same bytes in, the same CSV and
// JSON Lines out, byte for byte, over the notation tables, the sample lists and seeded random
// lines with setting lines, in whole texts and in pieces; files read by the module as the
// program reads them, and sheets converted by column.
// TOLVANE_MODULE: the compiled module; TOLVANE_CONVERT: the native program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inThePageWords } from './page-words.mjs';

const require = createRequire(import.meta.url);
const source = new URL('../..', import.meta.url).pathname;
const TolvaneModule = require(process.env.TOLVANE_MODULE);
const { TolvaneEngine } = require(join(source, 'web/engine.js'));
const convert = process.env.TOLVANE_CONVERT;
const engine = await TolvaneEngine.create(TolvaneModule);
const scratch = mkdtempSync(join(tmpdir(), 'tolvane-web-'));

const bytes = (text) => (typeof text === 'string' ? Buffer.from(text, 'utf8') : Buffer.from(text));

// The native rows of a file as the page writes the rows of its text: no file in the file column
// (the last), the messages in the page's words, and bytes that are no UTF-8 told without the
// advice to choose another encoding, which the page, decoding files itself, has no use for.
const kFileInvalid = 'UTF-8 として読めない文字があります。--encoding utf-8, cp932, utf-16 で文字コードを選べます ' +
    '(cannot be read as UTF-8; choose the encoding with --encoding utf-8, cp932 or utf-16)';
const kTextInvalid = 'UTF-8として読めないバイトがあります (invalid UTF-8)';
function asThePageWrites(out, format, name) {
    let text = inThePageWords(out.toString('utf8'));
    text = text.split(format === 'csv' ? `"${kFileInvalid}"` : kFileInvalid).join(kTextInvalid);
    if (format === 'jsonl') return Buffer.from(text.split(`"file":${JSON.stringify(name)}`).join('"file":null'));
    const end = format === 'csv' ? '\r\n' : '\n';
    const separator = format === 'csv' ? ',' : '\t';
    return Buffer.from(text.split(separator + name + end).join(separator + end));
}

// What the native program writes for the list, with the page's tolerance inputs as options. The
// page decodes a file itself and gives the module UTF-8, so the native program reads UTF-8 too.
function native(list, settings, format, extra = []) {
    const file = join(scratch, 'list.txt');
    writeFileSync(file, bytes(list));
    const [x1, x2, x3, x4, fraction] = settings.tolerances;
    const table = [x1, x2, x3, x4].map((t, i) => (t ? `.${'x'.repeat(i + 1)}=${t}` : '')).filter(Boolean);
    const args = ['--format', format, '--kind', settings.kind || 'auto', '--encoding', 'utf-8',
                  '-i', file, ...extra];
    if (table.length) args.push('--general-decimal', table.join(','));
    if (fraction) args.push('--general-fraction', fraction);
    try {
        return asThePageWrites(execFileSync(convert, args, { maxBuffer: 1 << 28 }), format, file);
    } catch (e) {
        if (e.status === 1) return asThePageWrites(e.stdout, format, file);  // some line got an error row
        throw e;
    }
}

function page(list, settings, format) {
    const out = engine.convertAll(bytes(list), settings, format);
    assert.equal(out.problem, undefined);
    return Buffer.from(out.text, 'utf8');
}

function assertSame(list, settings, what) {
    for (const format of ['csv', 'jsonl']) {
        const expected = native(list, settings, format);
        const got = page(list, settings, format);
        if (!got.equals(expected)) {
            const e = expected.toString().split('\n');
            const g = got.toString().split('\n');
            const at = e.findIndex((line, i) => line !== g[i]);
            assert.fail(`${what}, ${format}, row ${at}:\n native ${JSON.stringify(e[at])}\n page   ${JSON.stringify(g[at])}`);
        }
    }
}

const kSettings = [
    { kind: 'auto', tolerances: ['', '', '', '', ''] },
    { kind: 'auto', tolerances: ['0.1', '0.01', '0.005', '0.0005', '1/64'] },
    { kind: 'decimal', tolerances: ['', '0.02', '', '', ''] },
    { kind: 'fraction', tolerances: ['', '', '', '', '1/32'] },
    { kind: 'auto', tolerances: ['.2', '', '１．２', '', '１／１６'] },
];

// The first text of every row of the notation tables: the lines their cases are made of.
function notationLines() {
    const text = readFileSync(join(source, 'tests/lists/test_notation.cpp'), 'utf8');
    const lines = [];
    for (const m of text.matchAll(/newRow\((?:[^()]|\([^()]*\))*\)\s*<<\s*"((?:[^"\\]|\\.)*)"/g))
        lines.push(JSON.parse(`"${m[1].replace(/\\x([0-9a-fA-F]{2})/g, '\\u00$1')}"`));
    return lines;
}

test('the notation tables and the sample lists give the native rows', () => {
    const lines = notationLines();
    assert.ok(lines.length > 50, `only ${lines.length} lines read from the tables`);
    const lists = [lines.join('\n')];
    const data = join(source, 'tests/lists/data');
    for (const name of readdirSync(data).filter((n) => n.endsWith('.txt')))
        lists.push(readFileSync(join(data, name)));
    for (const settings of kSettings)
        lists.forEach((list, i) => assertSame(list, settings, `list ${i}, ${JSON.stringify(settings)}`));
});

// A seeded generator (xorshift32): the same lines on every run.
function random(seed) {
    let s = seed >>> 0;
    return (n) => {
        s ^= s << 13; s >>>= 0;
        s ^= s >>> 17;
        s ^= s << 5; s >>>= 0;
        return s % n;
    };
}

const kValues = ['1', '1.23', '.5', '7/8', '1-3/8', '1 3/8', '0', '.000', '0/64', '3/', '/8', '2',
    '1E+38', '99999999999999999999', '１．２３', '７／８', '1.005', '0.0004', '12.3456', '31/64'];
const kForms = ['', ' ±#', ' ± #', ' +# -#', ' +#', ' -#', ' MAX', ' min', ' - #', '-#', '~#',
    ' +-#', ' +/-#', ' ±#"', ' MAX MIN'];
const kPieces = ['1', '.', '/', '±', '+', '-', '~', 'MAX', ' ', '\t', '　', '−', '–', '＋', '#', '@',
    ',', '=', 'é', '"', '\\', 'abc', '\r', 'E', 'e-5'];
const kSettingLines = ['@general-decimal .xx=0.01,.xxx=0.005', '@general-decimal .x=0.2',
    '@general-fraction 1/64', '@general-fraction 1/32', '@general-decimal .y=1', '@nope',
    '@general-decimal', '＠general-fraction 1/16', '  @general-decimal .xxxx=0.0002'];

function randomLines(count, seed) {
    const pick = random(seed);
    const parts = [];
    for (let i = 0; i < count; i += 1) {
        if (pick(25) === 0) {
            parts.push(bytes(kSettingLines[pick(kSettingLines.length)]));
        } else if (pick(40) === 0) {
            parts.push(bytes(['', '# comment', '   ', '\t'][pick(4)]));
        } else {
            let line = kValues[pick(kValues.length)];
            for (const c of kForms[pick(kForms.length)]) line += c === '#' ? kValues[pick(kValues.length)] : c;
            const changes = pick(5) === 0 ? pick(4) + 1 : 0;
            for (let k = 0; k < changes; k += 1) {
                const at = pick(line.length + 1);
                line = line.slice(0, at) + kPieces[pick(kPieces.length)] + line.slice(at);
            }
            let b = bytes(line);
            if (pick(100) === 0) b = Buffer.concat([b, Buffer.from([[0xff, 0xc2, 0x00, 0x80][pick(4)]])]);
            // Lines longer than what is kept: cut, or followed by blanks only, which are dropped.
            if (pick(400) === 0) b = Buffer.concat([b, Buffer.alloc(4000 + pick(30), '1')]);
            if (pick(400) === 0) b = Buffer.concat([b, Buffer.alloc(4000 + pick(30), ' \t\r'[pick(3)])]);
            parts.push(b);
        }
        // LF, CR LF and a CR alone all end a line.
        parts.push(Buffer.from(['\r\n', '\r'][pick(20)] ?? '\n'));
    }
    return Buffer.concat(parts);
}

test('20,000 seeded random lines with setting lines give the native rows', () => {
    const list = randomLines(20000, 20261225);
    for (const settings of kSettings.slice(0, 3)) assertSame(list, settings, JSON.stringify(settings));
});

test('a text given in pieces gives the rows of the whole', () => {
    const list = randomLines(3000, 7);
    const settings = kSettings[1];
    const whole = page(list, settings, 'csv').toString();
    const pick = random(11);
    for (let round = 0; round < 5; round += 1) {
        const started = engine.start(settings, 'csv', false);
        let text = started.header;
        for (let at = 0; at < list.length;) {
            const end = Math.min(list.length, at + 1 + pick(round === 0 ? 3 : 9000));
            text += engine.feed(list.subarray(at, end), end === list.length).rows;
            at = end;
        }
        assert.equal(text, whole);
    }
});

test('lines converted again apart give the rows and kinds that the whole text gives them', () => {
    const list = randomLines(3000, 5);
    const lf = Buffer.from('\n');
    // The lines as the converter reads them: a LF, a CR LF and a CR alone each end one.
    const segments = [];
    for (let at = 0; at < list.length;) {
        let end = at;
        while (end < list.length && list[end] !== 0x0a && list[end] !== 0x0d) end += 1;
        segments.push(list.subarray(at, end));
        at = end + (list[end] === 0x0d && list[end + 1] === 0x0a ? 2 : 1);
    }
    const pick = random(23);
    for (const settings of [kSettings[0], kSettings[1]]) {
        engine.start(settings, 'csv', true);
        const whole = engine.feed(list, true);
        const rows = whole.rows.split('\r\n').slice(0, -1);
        const drawings = whole.drawings.split('\n').slice(0, -1);
        const { kinds } = whole;
        assert.equal(kinds.length, segments.length);
        assert.equal(kinds.filter((k) => k & TolvaneEngine.kRow).length, rows.length);
        assert.equal(kinds.filter((k) => k & TolvaneEngine.kError).length, engine.counts().errors);
        assert.ok(kinds.filter((k) => k & TolvaneEngine.kSets).length > 10);
        const rowsBefore = [0];
        kinds.forEach((k) => rowsBefore.push(rowsBefore[rowsBefore.length - 1] + (k & TolvaneEngine.kRow)));
        for (let round = 0; round < 40; round += 1) {
            const a = pick(segments.length);
            const b = Math.min(segments.length, a + 1 + pick(round % 2 === 0 ? 3 : 800));
            const before = segments.slice(0, a).filter((_, i) => kinds[i] & TolvaneEngine.kSets);
            const out = engine.convertLines(Buffer.concat(before.flatMap((l) => [l, lf])),
                Buffer.concat(segments.slice(a, b).flatMap((l) => [l, lf])), a + 1);
            const what = `lines ${a + 1} to ${b}`;
            assert.deepEqual([...out.kinds], [...kinds.subarray(a, b)], what);
            assert.equal(out.rows, rows.slice(rowsBefore[a], rowsBefore[b]).map((r) => `${r}\r\n`).join(''), what);
            assert.equal(out.drawings, drawings.slice(rowsBefore[a], rowsBefore[b]).map((d) => `${d}\n`).join(''), what);
        }
    }
});

test('the download CSV is the native --bom output, a list without a last line end too', () => {
    const list = '1.23 ±0.02\n7/8\n1.23';
    const settings = kSettings[1];
    const expected = native(list, settings, 'csv', ['--bom']);
    assert.ok(Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), page(list, settings, 'csv')]).equals(expected));
});

test('a wrong tolerance box is named as the box and read as one value, in no option\'s words', () => {
    const number = '一般公差は 0 より大きい数値で書いて下さい (expected a number greater than 0';
    const fraction = '分数の一般公差は 1/64 のように1つ書いて下さい (expected one fraction such as 1/64';
    const cases = [
        { input: 1, value: '0.01 0.02', box: '.xx', rule: number },
        { input: 3, value: '0,01', box: '.xxxx', rule: number },
        { input: 0, value: '0', box: '.x', rule: number },
        { input: 2, value: 'abc', box: '.xxx', rule: number },
        { input: 4, value: '1/64 1/32', rule: fraction },
        { input: 4, value: '1/0', rule: fraction },
    ];
    for (const c of cases) {
        const tolerances = ['', '', '', '', ''];
        tolerances[c.input] = c.value;
        const started = engine.start({ kind: 'auto', tolerances }, 'csv', false);
        assert.equal(started.problem?.input, c.input);
        const box = c.box ? `${c.box} の公差 (the ${c.box} tolerance)` : '分数の公差 (the fraction tolerance)';
        assert.equal(started.problem.message, `${box}: 「${c.value}」: ${c.rule}, found '${c.value}')`);
    }
});

test('a line\'s kind names the general tolerance that it needs and was not given', () => {
    const missing = (tolerances, text) => {
        engine.start({ kind: 'auto', tolerances }, 'csv', false);
        return [...engine.feed(text, true).kinds].map((k) => k >> TolvaneEngine.kMissingShift);
    };
    const lines = '1.23\n1.2\n1.2345\n7/8\n7/8 ±1/64\nxx\n1 MAX\n\n';
    assert.deepEqual(missing(['', '', '', '', ''], lines), [6, 6, 6, 5, 0, 0, 0, 0]);
    assert.deepEqual(missing(['0.1', '', '', '', '1/64'], lines), [2, 0, 4, 0, 0, 0, 0, 0]);
});

test('exact arithmetic gives the rows of tolvane-convert --exact', () => {
    const list = '10.0977 - 10.0987\n120.0003 - 120.0007\n99999.99 ±0.01\n1.23\n7/8 +1/32 -1/16\n1E-50 MAX\nabc\n';
    const settings = { kind: 'auto', tolerances: ['', '0.01', '', '', '1/64'], exact: true };
    // The exact column comes after the file column, which the page leaves empty.
    const file = join(scratch, 'list.txt');
    for (const format of ['csv', 'jsonl']) {
        const got = page(list, settings, format).toString();
        const expected = native(list, settings, format, ['--exact']).toString();
        assert.equal(got, expected.split(`,${file},`).join(',,'));
        assert.match(got, /window_differs/);
    }
});

// A part of a workbook, read with unzip.
const part = (file, name) => execFileSync('unzip', ['-p', file, name]).toString('utf8');

test('the xlsx download is the native --format xlsx workbook: text cells, number cells, formats', () => {
    const list = '1.23 ±0.02\n7/8\n1.230\n12/25\n=HYPERLINK("http://example.com")\n10 ±.005\n25.4 - 25.45\nabc\n';
    for (const settings of [kSettings[1], { ...kSettings[1], exact: true }]) {
        const file = join(scratch, 'list.txt');
        writeFileSync(file, list);
        const book = join(scratch, 'native.xlsx');
        const args = ['--format', 'xlsx', '-o', book, '-i', file, '--general-decimal',
                      '.x=0.1,.xx=0.01,.xxx=0.005,.xxxx=0.0005', '--general-fraction', '1/64'];
        try {
            execFileSync(convert, settings.exact ? [...args, '--exact'] : args, { stdio: 'pipe' });
        } catch (e) {
            if (e.status !== 1) throw e;  // some line got an error row
        }
        engine.start(settings, 'csv', false);
        const written = engine.xlsx(bytes(list));
        assert.equal(written.error, undefined);
        const pageBook = join(scratch, 'page.xlsx');
        writeFileSync(pageBook, written.bytes);
        // The page's rows name no file: the native file cells left out.
        const fileCell = new RegExp(`<c r="[A-Z]+\\d+" t="inlineStr"><is><t>${file}</t></is></c>`, 'g');
        const sheet = part(pageBook, 'xl/worksheets/sheet1.xml');
        assert.equal(sheet, part(book, 'xl/worksheets/sheet1.xml').replace(fileCell, ''));
        assert.equal(part(pageBook, 'xl/styles.xml'), part(book, 'xl/styles.xml'));
        // What that equality holds: 7/8, 12/25, 1.230 and the formula text cells, the values
        // number cells in styles with a format of their decimals.
        for (const text of ['7/8', '12/25', '1.230', '=HYPERLINK\\("http://example.com"\\)'])
            assert.match(sheet, new RegExp(`<c r="B\\d" t="inlineStr"><is><t>${text}</t>`));
        assert.match(sheet, /<c r="E2" s="\d+"><v>31.24<\/v><\/c><c r="F2" s="\d+"><v>0.51<\/v>/);
        assert.match(part(pageBook, 'xl/styles.xml'), /<numFmt numFmtId="\d+" formatCode="0\.000"\/>/);
    }
});

test('a sheet\'s workbook download is the native --column --format xlsx workbook, fields and all', () => {
    const settings = { kind: 'auto', tolerances: ['0.2', '0.01', '0.005', '', '1/64'] };
    const tolerances = ['--general-decimal', '.x=0.2,.xx=0.01,.xxx=0.005', '--general-fraction', '1/64'];
    for (const [dir, name] of [[join(source, 'docs/examples'), 'bracket-parts.csv'], [join(source, 'tests/lists/data'), 'parts.xlsx']]) {
        const book = join(scratch, 'native.xlsx');
        try {
            execFileSync(convert, ['--format', 'xlsx', '-o', book, '-i', name, '--column', '寸法', ...tolerances],
                { cwd: dir, stdio: 'pipe' });
        } catch (e) {
            if (e.status !== 1) throw e;  // some record got an error row
        }
        engine.start(settings, 'csv', false);
        const written = engine.xlsxSheet(readFileSync(join(dir, name)), name, '寸法');
        assert.equal(written.error, undefined, name);
        const pageBook = join(scratch, 'page.xlsx');
        writeFileSync(pageBook, written.bytes);
        const sheet = part(pageBook, 'xl/worksheets/sheet1.xml');
        assert.equal(sheet, inThePageWords(part(book, 'xl/worksheets/sheet1.xml')), name);
        assert.match(sheet, /BR-1234-01|<t>寸法<\/t>/, name);
    }
    engine.source(null);
});


// A file's bytes read by the module and converted with its name: tolvane-convert -i NAME (the
// encoding by the bytes, as --encoding auto), byte for byte, file column and all.
function nativeFile(dir, name, args = []) {
    const paged = (out) => Buffer.from(inThePageWords(out.toString('utf8')));
    try {
        return paged(execFileSync(convert, ['--format', 'csv', '-i', name, ...args], { cwd: dir, maxBuffer: 1 << 28 }));
    } catch (e) {
        if (e.status === 1) return paged(e.stdout);
        throw e;
    }
}

function pageFile(bytes, name) {
    const read = engine.read(bytes, name);
    assert.equal(read.problem, undefined, name);
    engine.source(name, read.encoding);
    try {
        const out = engine.convertAll(read.utf8, { kind: 'auto', tolerances: ['', '', '', '', ''] }, 'csv');
        return Buffer.from(out.text, 'utf8');
    } finally {
        engine.source(null);
    }
}

test('files read as tolvane-convert reads them: encodings, undecodable bytes, NUL, 0x1A, CR', () => {
    const sjis = (text) => Buffer.from(new TextEncoder().encode(text));  // ASCII parts only
    const cp932 = [0x90, 0xa1, 0x96, 0x40];  // 寸法
    const files = {
        // CP932 with a pair that does not decode (0x85 0x40), a lone lead byte at the end, 0x80.
        'cp932.txt': Buffer.concat([Buffer.from(cp932), sjis(' 1.23 ±.01\r\n1.5\r\n'),
            Buffer.from([0x85, 0x40]), sjis('7/8\r\n'), Buffer.from([0x80]), sjis('2\r\n～'),
            Buffer.from([0x81, 0x60, 0x82, 0xa0, 0x87, 0x40, 0xfa, 0x40, 0x5c]), sjis('\r\n1.23'),
            Buffer.from([0x81])]),
        // UTF-8 but for one byte far into the file: the whole file is CP932.
        'late.txt': Buffer.concat([Buffer.from('1.23\n'.repeat(20000) + 'Ø.5 ±.01\n'), Buffer.from([0x90, 0xa1, 0x0a])]),
        'controls.txt': Buffer.from('1.23\x1a\n\x1a\n1.5\x00 MAX\n7/8\r1/2\r\r\n3/4'),
        'utf16.txt': Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('1.23 ±.01\r\n寸法 7/8\n', 'utf16le'),
            Buffer.from([0x00, 0xd8, 0x41, 0x00]), Buffer.from('\n1.5', 'utf16le'), Buffer.from([0x41])]),
        'utf16be.txt': Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from([0x00, 0x31, 0xdc, 0x00, 0x00, 0x0a, 0xd8, 0x3d, 0xde, 0x00])]),
        'bom.txt': Buffer.from('\ufeff1.23\n\ufeff7/8\n'),
    };
    for (const [name, content] of Object.entries(files)) {
        writeFileSync(join(scratch, name), content);
        const expected = nativeFile(scratch, name);
        const got = pageFile(content, name);
        assert.equal(got.toString('utf8'), expected.toString('utf8'), name);
    }
});

test('sheets converted by column give the rows of tolvane-convert --column', () => {
    const data = join(source, 'tests/lists/data');
    const settings = { kind: 'auto', tolerances: ['0.2', '0.01', '0.005', '', '1/64'] };
    const tolerances = ['--general-decimal', '.x=0.2,.xx=0.01,.xxx=0.005', '--general-fraction', '1/64'];
    const cases = [[join(source, 'docs/examples'), 'bracket-parts.csv', '寸法'], [data, 'parts.csv', '寸法'],
        [data, 'open-quote.csv', '寸法'], [data, 'parts.csv', 'C'], [data, 'parts.csv', '公差'], [data, 'parts.xlsx', '寸法']];
    for (const [dir, name, column] of cases) {
        const bytes = readFileSync(join(dir, name));
        const out = engine.convertSheetAll(bytes, name, column, settings, 'csv');
        let expected;
        try {
            expected = execFileSync(convert, ['--format', 'csv', '-i', name, '--column', column, ...tolerances],
                { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] }).toString();
            expected = inThePageWords(expected);
        } catch (e) {
            if (e.status === 1) expected = inThePageWords(e.stdout.toString());
            else expected = { problem: e.stderr.toString().split('\n')[0].replace('tolvane-convert: ', '') };
        }
        if (typeof expected === 'string') assert.equal(out.text, expected, `${name} ${column}`);
        else assert.equal(out.problem, expected.problem, `${name} ${column}`);
    }
    engine.source(null);
});
