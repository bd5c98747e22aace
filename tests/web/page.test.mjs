// The page in headless Chromium, opened from file:// as a user opens it: typing, the title
// block, files, the clipboard, the downloads, the keyboard alone, edits of long lists, the
// windowed table, the layout on a wide and a narrow screen and in print, no request, and
// axe-core in both colour schemes. The rows are checked against the native tolvane-convert.
// TOLVANE_PAGE: tolvane.html; TOLVANE_CONVERT: the native program; CHROMIUM: the browser
// (else chromium on PATH); TOLVANE_SCREENSHOT: where the README's picture goes (and, with
// -sheet before .png, the picture of a sheet).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, watch } from './browser.mjs';
import { inThePageWords } from './page-words.mjs';

const require = createRequire(import.meta.url);
const pageUrl = pathToFileURL(process.env.TOLVANE_PAGE).href;
const convert = process.env.TOLVANE_CONVERT;
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const kList = '1.23\n1.23 ±0.02\n7/8 ±1/64\nxx\n1.005 +.004\n1.23 MAX\n1.225 - 1.240\n';

let browser;
let requests = [];
before(async () => { browser = await launch(); });
after(async () => browser && browser.close());

async function open({ colorScheme = 'light', ...options } = {}) {
    const context = await browser.newContext({ acceptDownloads: true, colorScheme, ...options });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    const errors = watch(page, requests);
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]', { timeout: 5000 });
    // The page opens on the windows; these tests are the list view's.
    await page.click('#view-list');
    return { page, context, errors };
}

const scratch = mkdtempSync(join(tmpdir(), 'tolvane-page-'));

// What the native program writes for a file, run beside it as `-i NAME`: the page's rows carry
// the file's name as the file column.
// In the page's words unless `asIs`: a sheet may pass the converter's own messages through.
function nativeFile(path, args, format = 'csv', asIs = false) {
    const paged = (out) => (asIs ? out : Buffer.from(inThePageWords(out.toString('utf8'))));
    try {
        return paged(execFileSync(convert, ['--format', format, '-i', basename(path), ...args],
            { cwd: dirname(path), maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'pipe'] }));
    } catch (e) {
        if (e.status === 1) return paged(e.stdout);
        throw e;
    }
}

// The page's rows come from no file: the native rows' file column (the last, "-" for the
// standard input) blanked, as the page writes it, and their messages in the page's words.
function withoutFile(out, format) {
    const text = inThePageWords(out.toString('utf8'));
    if (format === 'jsonl') return Buffer.from(text.split('"file":"-"').join('"file":null'));
    const end = format === 'csv' ? '\r\n' : '\n';
    const separator = format === 'csv' ? ',' : '\t';
    return Buffer.from(text.split(separator + '-' + end).join(separator + end));
}

function native(list, args, format = 'csv') {
    try {
        return withoutFile(
            execFileSync(convert, ['--format', format, ...args], { input: list, maxBuffer: 1 << 28 }),
            format);
    } catch (e) {
        if (e.status === 1) return withoutFile(e.stdout, format);
        throw e;
    }
}

// The native CSV as rows of fields by column name (the module writes no line break in a field).
function nativeRows(list, args) {
    const parse = (record) => {
        const fields = [''];
        let quoted = false;
        for (let i = 0; i < record.length; i += 1) {
            const c = record[i];
            if (quoted && c === '"' && record[i + 1] === '"') {
                fields[fields.length - 1] += '"';
                i += 1;
            } else if (c === '"') {
                quoted = !quoted;
            } else if (c === ',' && !quoted) {
                fields.push('');
            } else {
                fields[fields.length - 1] += c;
            }
        }
        return fields;
    };
    const [header, ...records] = native(list, args).toString().split('\r\n').filter(Boolean).map(parse);
    return records.map((f) => Object.fromEntries(header.map((name, i) => [name, f[i]])));
}

// The list's editor, set and read through its element's `value` (the page gives it one, as a
// text box has): set, the text is one edit of the whole list, as a paste makes.
function fillList(page, text) {
    return page.$eval('#list', (list, t) => { list.value = t; }, text);
}
function listValue(page) {
    return page.$eval('#list', (list) => list.value);
}

// The table's rows the same way: every data-field element of each tr[data-line].
const tableRows = (page) => page.$$eval('#results tr[data-line]', (trs) => trs.map((tr) =>
    Object.fromEntries([...tr.querySelectorAll('[data-field]')].map((c) => [c.dataset.field, c.textContent]))));

test('typing a list gives the native rows; a tolerance typed changes them; an error row', async () => {
    const { page, context, errors } = await open();
    await page.click('#list');
    await page.keyboard.type('1.23\n7/8 ±1/64\nxx');
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 3);
    assert.deepEqual(await tableRows(page), nativeRows('1.23\n7/8 ±1/64\nxx', []));
    // Without a .xx tolerance 1.23 is an error row; typed, it converts.
    const error = page.locator('tr[data-line="1"]');
    assert.equal(await error.getAttribute('class'), 'error');
    const message = error.locator('[data-field="error"]');
    assert.equal(await message.isVisible(), true);
    assert.match(await message.evaluate((cell) => getComputedStyle(cell, '::before').content), /エラー/);
    await page.fill('#general-decimal-2', '0.01');
    await page.waitForFunction(() => document.querySelector('tr[data-line="1"]').className === 'ok');
    assert.deepEqual(await tableRows(page), nativeRows('1.23\n7/8 ±1/64\nxx', ['--general-decimal', '.xx=0.01']));
    assert.equal(await page.locator('tr[data-line="1"] td.mm').textContent(), '31.24 ±0.25');
    assert.equal(await page.textContent('#count'), '3 行、エラー 1 行');
    // A setting line gives no row and changes the rows after it.
    await fillList(page, '7/8\n@general-fraction 1/32\n7/8');
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 2);
    assert.deepEqual(await tableRows(page),
        nativeRows('7/8\n@general-fraction 1/32\n7/8', ['--general-decimal', '.xx=0.01']));
    // Remembered for the next visit.
    const again = await context.newPage();
    await again.goto(pageUrl);
    assert.equal(await again.inputValue('#general-decimal-2'), '0.01');
    await fillList(page, '');
    await page.waitForFunction(() => document.querySelectorAll('#results tbody tr').length === 0);
    assert.deepEqual(errors, []);
    await context.close();
});

test('files: Shift_JIS, UTF-8 with a BOM and UTF-16 read; a file that is no text refused', async () => {
    const { page, context } = await open();
    const sjis = Buffer.from([0x23, 0x20, 0x90, 0xa1, 0x96, 0x40, 0x0a, 0x82, 0x50, 0x81, 0x44, 0x82,
        0x51, 0x82, 0x52, 0x20, 0x81, 0x7d, 0x30, 0x2e, 0x30, 0x32, 0x0a]);  // # 寸法 / １．２３ ±0.02
    const cases = [
        ['shift_jis.txt', sjis],
        ['bom.txt', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('# 寸法\n１．２３ ±0.02\n')])],
        ['utf16.txt', Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('# 寸法\r\n１．２３ ±0.02\r\n', 'utf16le')])],
    ];
    for (const [name, buffer] of cases) {
        await fillList(page, '');
        await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer });
        await page.waitForSelector('tr[data-line="2"]');
        assert.equal(await page.textContent('tr[data-line="2"] [data-field="input"]'), '１．２３ ±0.02', name);
        assert.equal(await page.textContent('tr[data-line="2"] td.mm'), '31.24 ±0.51', name);
    }
    await page.setInputFiles('#file', { name: 'photo.jpg', mimeType: 'image/jpeg',
        buffer: Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0]) });
    await page.waitForFunction(() => document.getElementById('file-problem').textContent !== '');
    assert.match(await page.textContent('#file-problem'), /photo\.jpg is a JPEG image, not text/);
    assert.equal(await page.locator('tr[data-line="2"]').count(), 1, 'the list stays');
    // A file dropped on the list opens as a file: the editor does not take its text too.
    const dropped = await page.evaluateHandle(() => {
        const data = new DataTransfer();
        data.items.add(new File(['1.23 ±0.02\n'], 'dropped.txt', { type: 'text/plain' }));
        return data;
    });
    await page.dispatchEvent('#list', 'drop', { dataTransfer: dropped });
    await page.waitForFunction(() => {
        const cell = document.querySelector('tr[data-line="1"] [data-field="file"]');
        return cell !== null && cell.textContent === 'dropped.txt';
    });
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
    assert.equal(await listValue(page), '1.23 ±0.02\n');
    assert.equal(await page.locator('tr[data-line]').count(), 1);
    await context.close();
});

const kData = join(new URL('../..', import.meta.url).pathname, 'tests/lists/data');
const kBracketParts = join(new URL('../..', import.meta.url).pathname, 'docs/examples/bracket-parts.csv');
const kTolerances = [['#general-decimal-1', '0.1'], ['#general-decimal-2', '0.01'], ['#general-decimal-3', '0.005'],
    ['#general-decimal-4', '0.0005'], ['#general-fraction', '1/64']];
const kToleranceArgs = ['--general-decimal', '.x=0.1,.xx=0.01,.xxx=0.005,.xxxx=0.0005', '--general-fraction', '1/64'];

async function openFile(page, path, buffer = readFileSync(path)) {
    await page.evaluate(() => {
        document.getElementById('count').dataset.seen = document.getElementById('count').textContent;
        document.getElementById('count').dataset.drawn = performance.getEntriesByName('tolvane-table-done').length;
    });
    await page.setInputFiles('#file', { name: basename(path), mimeType: 'application/octet-stream', buffer });
}

// The sheet's column as the page hands it to the module: the header's text, or its letters.
const sheetColumn = (page) => page.$eval('#sheet-column', (s) => {
    const text = s.selectedOptions[0].textContent;
    return (/\(([A-Z]+) 列\)/.exec(text) || [null, text])[1];
});

test('a CP932 sheet opens by its dimension column: its part numbers and the rows of --column', async () => {
    const { page, context } = await open();
    for (const [id, value] of kTolerances) await page.fill(id, value);
    await openFile(page, kBracketParts);
    await page.waitForSelector('tr[data-line="8"]');
    assert.equal(await page.isVisible('#sheet'), true);
    assert.match(await page.textContent('#sheet-header'), /品番 \| 寸法 \| 備考/);
    assert.equal(await sheetColumn(page), '寸法');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sheet-column');
    // The part number first, then the dimension and its values, then the other fields.
    const cells = await page.$$eval('tr[data-line="2"] > *', (c) => c.map((e) => (e.hidden ? null : e.textContent)).filter((t) => t !== null));
    assert.deepEqual(cells, ['2', 'BR-1234-01', '1.230 ±0.005', '31.12 ~ 31.36', '3桁目の上限切捨/下限切上2桁表示', '31.115 ~ 31.369', '穴位置, 基準A']);
    const expected = nativeFile(kBracketParts, [...kToleranceArgs, '--column', '寸法']).toString().split('\r\n')[2].split(',')[0];
    assert.equal(expected, 'BR-1234-02');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    assert.equal(download.suggestedFilename(), 'bracket-parts-mm.csv');
    assert.ok(readFileSync(await download.path()).equals(nativeFile(kBracketParts, [...kToleranceArgs, '--column', '寸法', '--bom'])));
    // The sheet's workbook is the native one; the copy is the table on the screen, part numbers first.
    const [book] = await Promise.all([page.waitForEvent('download'), page.click('#save-xlsx')]);
    assert.equal(book.suggestedFilename(), 'bracket-parts-mm.xlsx');
    assert.equal(sheetXml(await book.path()), nativeFileSheetXml(kBracketParts, [...kToleranceArgs, '--column', '寸法']));
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('notice').textContent === '表をコピーしました');
    const copied = await page.evaluate(async () => navigator.clipboard.readText());
    // A line break in a field is a blank in the text.
    const asText = (v) => v.replace(/\r\n|[\t\r\n]/g, ' ');
    assert.equal(copied, (await screenCells(page)).map((row) => `${row.map(asText).join('\t')}\n`).join(''));
    assert.match(copied, /^レコード\t品番\t寸法 \(入力\)\t/);
    // Another column, remembered for this header when the sheet opens again.
    await page.selectOption('#sheet-column', { label: '備考' });
    await page.waitForFunction(() => /7 行、エラー 6 行/.test(document.getElementById('count').textContent));
    await openFile(page, kBracketParts);
    await page.waitForFunction(() => document.getElementById('sheet-column').selectedOptions[0].textContent === '備考');
    // Past 5,000 records the table draws the rows in view, every one found.
    const long = '品番,寸法\r\n' + Array.from({ length: 6000 }, (_, i) => `P-${i},${i % 2 ? '7/8' : '1.23 MAX'}\r\n`).join('');
    await page.setInputFiles('#file', { name: 'long.csv', mimeType: 'text/csv', buffer: Buffer.from(long) });
    await page.waitForFunction(() => /^6000 行/.test(document.getElementById('count').textContent));
    assert.ok(await page.locator('tr[data-line]').count() < 200);
    await page.fill('#search', '1.23 MAX');
    await page.waitForFunction(() => /検索に合う行 3000/.test(document.getElementById('count').textContent));
    await page.fill('#search', '');
    await page.$eval('.table-frame', (f) => { f.scrollTop = f.scrollHeight; });
    await page.waitForSelector('tr[data-line="6001"]');
    assert.equal(await page.textContent('tr[data-line="6001"] td'), 'P-5999');
    // Typing closes the sheet: a list again.
    await fillList(page, '1.23');
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 1);
    assert.equal(await page.isVisible('#sheet'), false);
    assert.equal(await page.textContent('tr[data-line="1"] [data-field="file"]'), '');
    await context.close();
});

test('every file of the converter\'s tests gives its rows in the page: lists, sheets, encodings', async () => {
    const { page, context, errors } = await open();
    for (const [id, value] of kTolerances) await page.fill(id, value);
    const made = {
        'cp932-bad-pair.txt': Buffer.from([0x90, 0xa1, 0x96, 0x40, 0x20, 0x31, 0x0d, 0x0a, 0x85, 0x40, 0x37, 0x2f, 0x38, 0x0d, 0x0a,
            0x81, 0x60, 0x32, 0x0d, 0x0a, 0x31, 0x2e, 0x32, 0x33, 0x81]),
        'controls.txt': Buffer.from('1.23\x1a\n\x1a\n1.5\x00 MAX\n7/8\r1/2\r\r\n3/4'),
        'utf16.tsv': Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('品番\t寸法\r\nA-1\t1.23 ±.01\r\nA-2\t"7/8\r\n"\r\n', 'utf16le')]),
        'lone-cr.csv': Buffer.from('part,Size\rA,1.23\rB,"7/8\r+.01"\r'),
        // Past the length the worker converts: a pair that does not decode stays an error row.
        'cp932-long.txt': Buffer.concat([Buffer.from('1.23\r\n'.repeat(80000)), Buffer.from([0x90, 0xa1, 0x96, 0x40, 0x85, 0x40]),
            Buffer.from(' 7/8\r\n')]),
    };
    // The bytes each CSV download gets, without a download each: Chromium stops a page's
    // downloads that come in quick succession.
    await page.evaluate(() => {
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => { window.savedBlob = blob; return make(blob); };
        HTMLAnchorElement.prototype.click = () => {};
    });
    const savedBytes = async () => {
        await page.evaluate(() => { window.savedBlob = null; });
        await page.click('#save-csv');
        await page.waitForFunction(() => window.savedBlob !== null);
        return Buffer.from(await page.evaluate(async () => [...new Uint8Array(await window.savedBlob.arrayBuffer())]));
    };
    const files = [kBracketParts, ...readdirSync(kData).map((name) => join(kData, name))];
    for (const [name, content] of Object.entries(made)) {
        writeFileSync(join(scratch, name), content);
        files.push(join(scratch, name));
    }
    for (const path of files) {
        const name = basename(path);
        await fillList(page, '');
        await openFile(page, path);
        // Opened once the table is drawn again, the column is asked for, or the file refused.
        await page.waitForFunction(() => document.getElementById('file-problem').textContent !== '' ||
            document.getElementById('count').textContent !== document.getElementById('count').dataset.seen ||
            performance.getEntriesByName('tolvane-table-done').length > Number(document.getElementById('count').dataset.drawn),
            null, { timeout: 10000 });
        if (name.endsWith('.xlsx') && await page.textContent('#file-problem') !== '') {
            // A module built without the workbook reader refuses the workbook, naming it.
            assert.match(await page.textContent('#file-problem'), /parts\.xlsx/);
            continue;
        }
        assert.equal(await page.textContent('#file-problem'), '', name);
        const args = [...kToleranceArgs, '--bom'];
        if (await page.isVisible('#sheet')) {
            if (await page.inputValue('#sheet-column') === '') await page.selectOption('#sheet-column', { index: 1 });
            args.push('--column', await sheetColumn(page));
        }
        const saved = await savedBytes(page);
        // Every general tolerance given: no message names an option, and the fields stay as read.
        const expected = nativeFile(path, args, 'csv', true);
        assert.equal(saved.toString(), expected.toString(), `${name} ${args.join(' ')}`);
        // Records end at a CR LF outside quotes; the first is the header.
        const rows = expected.toString().replace(/"[^"]*"/g, '').split('\r\n').length - 2;
        assert.match(await page.textContent('#count'), new RegExp(`^${rows} 行`), name);
    }
    assert.deepEqual(errors, []);
    await context.close();
});

test('opening over a typed list asks first; an empty file empties the list and says so; the names', async () => {
    const { page, context } = await open();
    await fillList(page, kList);
    const name = '部品表.txt';
    const buffer = Buffer.from('1.23 ±0.02\n7/8 ±1/64\n');
    await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer });
    await page.waitForSelector('#replace[open]');
    assert.match(await page.textContent('#replace-text'), /部品表\.txt/);
    await page.click('#replace-no');
    assert.equal(await page.isVisible('#replace'), false);
    assert.equal(await listValue(page), kList);
    // Escape cancels too; replacing takes the file, its name in each row and in the download's.
    await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer });
    await page.waitForSelector('#replace[open]');
    await page.keyboard.press('Escape');
    assert.equal(await listValue(page), kList);
    await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer });
    await page.click('#replace-yes');
    await page.waitForFunction(() => document.getElementById('list').value === '1.23 ±0.02\n7/8 ±1/64\n');
    assert.equal(await page.textContent('tr[data-line="2"] [data-field="file"]'), name);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-jsonl')]);
    assert.equal(download.suggestedFilename(), '部品表-mm.jsonl');
    // The file's list, unedited, is no typed list: another file replaces it at once.
    await page.setInputFiles('#file', { name: 'empty.txt', mimeType: 'text/plain', buffer: Buffer.alloc(0) });
    await page.waitForFunction(() => document.getElementById('list').value === '');
    assert.match(await page.textContent('#notice'), /「empty\.txt」は空のファイルです/);
    assert.equal(await page.locator('tr[data-line]').count(), 0);
    assert.match(await page.textContent('#count'), /^0 行/);
    await context.close();
});

test('the keyboard alone converts a sheet: the file input, the column, the rows', async () => {
    const { page, context } = await open();
    await page.fill('#general-fraction', '1/64');
    await page.focus('#list');
    while (await page.evaluate(() => document.activeElement.id) !== 'file') await page.keyboard.press('Tab');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Space')]);
    await chooser.setFiles(kBracketParts);
    await page.waitForSelector('tr[data-line="8"]');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sheet-column');
    await page.keyboard.press('ArrowDown');  // 寸法 to 備考
    await page.waitForFunction(() => /7 行、エラー 6 行/.test(document.getElementById('count').textContent));
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => /7 行、エラー 0 行/.test(document.getElementById('count').textContent));
    const parts = await page.$$eval('#results tr[data-line]', (trs) => trs.map((tr) => tr.cells[1].textContent));
    assert.deepEqual(parts, ['BR-1234-01', 'BR-1234-02', 'BR-1234-03', 'BR-1234-04', 'BR-1234-05', 'BR-1234-06', 'BR-1234-07']);
    assert.equal(await page.textContent('tr[data-line="3"] td.mm'), '22.23 ±0.4 又は 21.83 ~ 22.62');
    await context.close();
});

// A workbook's first sheet as XML, read with unzip.
const sheetXml = (file) => execFileSync('unzip', ['-p', file, 'xl/worksheets/sheet1.xml'], { maxBuffer: 1 << 28 }).toString();

// The native workbook's sheet for the list: its rows come from the standard input, whose file
// cells ("-") the page leaves out.
function nativeSheetXml(list, args) {
    const book = join(mkdtempSync(join(tmpdir(), 'tolvane-xlsx-')), 'native.xlsx');
    try {
        execFileSync(convert, [...args, '--format', 'xlsx', '-o', book], { input: list, stdio: 'pipe' });
    } catch (e) {
        if (e.status !== 1) throw e;  // some line got an error row
    }
    return inThePageWords(sheetXml(book)).replace(/<c r="[A-Z]+\d+" t="inlineStr"><is><t>-<\/t><\/is><\/c>/g, '');
}

// The native workbook's sheet for a file, read from its folder: its file cells its name.
function nativeFileSheetXml(path, args) {
    const book = join(mkdtempSync(join(tmpdir(), 'tolvane-xlsx-')), 'native.xlsx');
    try {
        execFileSync(convert, [...args, '--format', 'xlsx', '-o', book, '-i', basename(path)], { cwd: dirname(path), stdio: 'pipe' });
    } catch (e) {
        if (e.status !== 1) throw e;  // some line got an error row
    }
    return inThePageWords(sheetXml(book));
}

// What the screen's table shows: the header's Japanese words, then each row's cells as drawn.
function screenCells(page) {
    return page.evaluate(() => {
        const japanese = (th) => [...th.childNodes].filter((n) => !(n.lang === 'en')).map((n) => n.textContent).join('').trim();
        const table = document.getElementById('results');
        const rows = [...table.tBodies[0].rows].filter((tr) => !tr.hidden).map((tr) => {
            const cells = [...tr.cells].filter((c) => !c.hidden).map((c) => c.textContent);
            return cells.length === 3 ? [...cells, '', ''] : cells;  // an error spans three columns
        });
        return [[...table.tHead.rows[0].cells].map(japanese), ...rows];
    });
}

// A spreadsheet's fields: a CSV of plain fields and quoted ones.
const csvFields = (line) => [...line.matchAll(/(?:^|,)("(?:[^"]|"")*"|[^,]*)/g)]
    .map((m) => m[1].replace(/^"|"$/g, '').replace(/""/g, '"'));

test('copy gives the table on the screen; LibreOffice Calc keeps its texts as written', async () => {
    const { page, context } = await open();
    await page.fill('#general-fraction', '1/64');
    const list = `${kList}1.230\n12/25\n=HYPERLINK("http://example.com")\n`;
    await fillList(page, list);
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
    const clip = await page.evaluate(async () => {
        // The HTML as written, not as Chromium's reader would clean it up.
        const [item] = await navigator.clipboard.read({ unsanitized: ['text/html'] });
        return { text: await (await item.getType('text/plain')).text(),
                 html: await (await item.getType('text/html')).text() };
    });
    const screen = await screenCells(page);
    assert.equal(screen[0].join('|'), '行|入力|換算値 (mm)|変換方法|無換算値 ×25.4');
    assert.equal(clip.text, screen.map((row) => `${row.join('\t')}\n`).join(''));
    // Pasted into Calc (its HTML import, headless): every cell as written.
    const folder = mkdtempSync(join(tmpdir(), 'tolvane-paste-'));
    writeFileSync(join(folder, 'clip.html'), clip.html);
    execFileSync('soffice', [`-env:UserInstallation=file://${folder}/profile`, '--headless',
        '--infilter=HTML (StarCalc)', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76',
        '--outdir', folder, join(folder, 'clip.html')], { stdio: 'pipe', timeout: 120000 });
    const pasted = readFileSync(join(folder, 'clip.csv'), 'utf8').split(/\r?\n/).filter(Boolean).map(csvFields);
    assert.deepEqual(pasted, screen);
    for (const input of ['7/8 ±1/64', '1.230', '12/25', '=HYPERLINK("http://example.com")'])
        assert.ok(pasted.some((row) => row[1] === input), input);
    assert.match(clip.html, /<tr><td sdval="8" sdnum="1041;0;0" style="mso-number-format:'0'">8<\/td><td sdnum="1041;0;@" style="mso-number-format:'\\@'">1.230<\/td>/);
    await context.close();
});

test('the downloads: CSV and JSON Lines the native bytes, xlsx the native workbook', async () => {
    const { page, context } = await open();
    await page.fill('#general-fraction', '1/64');
    await fillList(page, kList);
    await page.waitForSelector('tr[data-line="7"]');
    const args = ['--general-fraction', '1/64'];
    for (const [button, format, extra] of [['#save-csv', 'csv', ['--bom']], ['#save-jsonl', 'jsonl', []]]) {
        const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
        assert.equal(download.suggestedFilename(), `tolvane.${format}`);
        const saved = readFileSync(await download.path());
        assert.ok(saved.equals(native(kList, [...args, ...extra], format)), format);
    }
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-xlsx')]);
    assert.equal(download.suggestedFilename(), 'tolvane.xlsx');
    assert.equal(sheetXml(await download.path()), nativeSheetXml(kList, args));
    await context.close();
});

test('exact arithmetic marks the rows that the windows give otherwise', async () => {
    const { page, context } = await open();
    await page.check('#exact');
    await fillList(page, '10.0977 - 10.0987\n1.005 - 1.015');
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 2);
    // The exact column comes after the file column, which the page leaves empty.
    const expected = nativeRows('10.0977 - 10.0987\n1.005 - 1.015', ['--exact'])
        .map((row) => ({ ...row, file: '' }));
    assert.deepEqual(await tableRows(page), expected);
    assert.equal(await page.locator('tr[data-line="1"] td.mm').textContent(), '256.482 ~ 256.506 ≠窓');
    assert.equal(await page.locator('tr[data-line="2"] .differs').count(), 0);
    await context.close();
});

test('the keyboard alone: tolerance, list and a download', async () => {
    const { page, context } = await open();
    // The language switch, then the title block.
    for (const language of ['ja', 'en']) {
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.dataset.language), language);
    }
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'general-decimal-1');
    await page.keyboard.press('Tab');
    await page.keyboard.type('0.01');
    for (let i = 0; i < 5; i += 1) await page.keyboard.press('Tab');  // .xxx .xxxx fraction kind list
    assert.equal(await page.evaluate(() => document.activeElement.id), 'list');
    await page.keyboard.type('1.23');
    await page.waitForSelector('tr[data-line="1"].ok');
    while (await page.evaluate(() => document.activeElement.id) !== 'save-csv') await page.keyboard.press('Tab');
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    assert.ok(readFileSync(await download.path()).equals(native('1.23', ['--general-decimal', '.xx=0.01', '--bom'])));
    await context.close();
});

// As a paste puts it in: one edit of the whole text.
const paste = fillList;

// Puts the caret at `offset` of the list (to `end` selected), then types the texts and presses
// the keys among them.
const kKeys = new Set(['Enter', 'Backspace', 'Delete']);
async function editAt(page, offset, end, keys) {
    await page.evaluate(([a, b]) => {
        const list = document.getElementById('list');
        list.focus();
        list.setSelectionRange(a, b);
    }, [offset, end]);
    for (const key of keys) {
        if (kKeys.has(key)) await page.keyboard.press(key);
        else await page.keyboard.type(key);
    }
}
const settled = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

test('an edit converts the lines it changed, and a setting line the lines after it: the rows of the whole', async () => {
    const { page, context, errors } = await open();
    await page.fill('#general-decimal-2', '0.01');
    const args = ['--general-decimal', '.xx=0.01'];
    const forms = ['1.23 ±0.02', '7/8', '1.225 - 1.240', 'xx', '1.23 MAX', '', '# note', '1-3/8 +1/32 -0'];
    const lines = Array.from({ length: 3000 }, (_, i) => {
        if (i === 900) return '@general-fraction 1/32';
        if (i === 2000) return '@general-decimal .xx=0.02';
        return forms[i % forms.length];
    });
    await paste(page, lines.join('\n'));
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length > 2000);
    const offsetOf = (line) => page.evaluate((n) => {
        const v = document.getElementById('list').value;
        let at = 0;
        for (let i = 1; i < n; i += 1) at = v.indexOf('\n', at) + 1;
        return at;
    }, line);
    const lineText = (line) => page.evaluate((n) => document.getElementById('list').value.split('\n')[n - 1], line);
    const same = async (what) => {
        await settled(page);
        const value = await listValue(page);
        assert.deepEqual(await tableRows(page), nativeRows(value, args), what);
    };
    // An ordinary line: its row alone is drawn again.
    await page.$$eval('#results tbody tr', (trs) => trs.forEach((tr) => { tr.kept = true; }));
    let at = await offsetOf(1500) + (await lineText(1500)).length;
    await editAt(page, at, at, [' ±0.01']);
    await same('a line typed on');
    assert.equal(await page.$$eval('#results tbody tr', (trs) => trs.filter((tr) => !tr.kept).length), 1);
    // A line broken in two and joined again: the rows after it renumbered.
    at = await offsetOf(1200) + 2;
    await editAt(page, at, at, ['Enter']);
    await same('a line broken in two');
    await editAt(page, at + 1, at + 1, ['Backspace']);
    await same('the two lines joined');
    // A setting line changed, cut short, and deleted: every line after it converted again.
    at = await offsetOf(901);
    await editAt(page, at + '@general-fraction 1/'.length, at + '@general-fraction 1/32'.length, ['16']);
    await same('a setting line changed');
    await editAt(page, at, at + 1, ['Delete']);
    await same('a setting line spoilt');
    at = await offsetOf(2001);
    await editAt(page, at, at + (await lineText(2001)).length + 1, ['Delete']);
    await same('a setting line deleted');
    // A setting line typed in, and one pasted in whole.
    at = await offsetOf(10);
    await editAt(page, at, at, ['@general-fraction 1/8', 'Enter']);
    await same('a setting line typed in');
    at = await offsetOf(20);
    await editAt(page, at, at, []);
    await page.keyboard.insertText('@general-fraction 1/4\n');
    await same('a setting line pasted in');
    // Everything selected and deleted.
    await editAt(page, 0, (await listValue(page)).length, ['Delete']);
    await page.waitForFunction(() => document.querySelectorAll('#results tbody tr').length === 0);
    assert.equal(await page.textContent('#count'), '0 行、エラー 0 行');
    assert.deepEqual(errors, []);
    await context.close();
});

test('past 5,000 rows the table draws the rows in view; every row counted, found, edited and saved', async () => {
    const { page, context, errors } = await open({ viewport: { width: 1280, height: 800 } });
    await page.fill('#general-decimal-2', '0.01');
    const args = ['--general-decimal', '.xx=0.01'];
    const forms = ['1.23 ±0.02', '7/8 ±1/64', '1.225 - 1.240', 'xx', '1.23 MAX'];
    const lines = Array.from({ length: 8000 }, (_, i) => (i === 6000 ? '@general-fraction 1/32' : forms[i % forms.length]));
    lines[7000] = '2.5 ±0.015';
    await paste(page, lines.join('\n'));
    await page.waitForFunction(() => /^7999 行/.test(document.getElementById('count').textContent));
    const value = () => listValue(page);
    const rowsOf = async (numbers) => nativeRows(await value(), args).filter((r) => numbers.includes(Number(r.line)));
    assert.match(await page.textContent('#count'), /7999 行、エラー 1600 行/);
    const inView = await page.locator('#results tbody tr').count();
    assert.ok(inView > 10 && inView < 200, `${inView} rows in the document`);
    const shown = await tableRows(page);
    assert.deepEqual(shown, nativeRows(await value(), args).slice(0, shown.length));
    // The rows after the setting line, scrolled to: the frame's end is the last row.
    await page.$eval('.table-frame', (f) => { f.scrollTop = f.scrollHeight; });
    await page.waitForSelector('tr[data-line="8000"]');
    const last = await tableRows(page);
    assert.deepEqual(last, nativeRows(await value(), args).slice(-last.length));
    // An edit in the middle, out of view, and a search that finds its row.
    const at = (await value()).split('\n').slice(0, 7000).join('\n').length + 1;
    await editAt(page, at, at + '2.5 ±0.015'.length, ['3.5 ±0.015']);
    await page.fill('#search', '3.5 ±');
    await page.waitForSelector('tr[data-line="7001"]');
    assert.deepEqual(await tableRows(page), await rowsOf([7001]));
    assert.match(await page.textContent('#count'), /検索に合う行 1/);
    await page.fill('#search', '');
    // The saved CSV is every row.
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    assert.ok(readFileSync(await download.path()).equals(native(await value(), [...args, '--bom'])));
    // Print puts every row on the sheet, not only those in view; then the table windows again.
    const pdf = join(mkdtempSync(join(tmpdir(), 'tolvane-print-')), 'sheet.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    const sheet = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8', maxBuffer: 1 << 27 });
    for (const n of [1, 4000, 6000, 7001, 8000]) assert.match(sheet, new RegExp(`^\\s*${n}\\s`, 'm'), `row ${n}`);
    assert.ok(await page.locator('#results tbody tr').count() < 200);
    // The page is as high as what it shows.
    const heights = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
    assert.ok(heights[0] < heights[1] * 2.5, `page ${heights[0]} px high`);
    assert.deepEqual(errors, []);
    await context.close();
});

test('a pasted list of 100,000 lines converts in the worker with progress, and cancels', async () => {
    const { page, context } = await open();
    await page.fill('#general-decimal-2', '0.01');
    const lines = Array.from({ length: 100000 }, (_, i) => (i % 7 === 0 ? '7/8 ±1/64' : `${(i % 900) / 100 + 1}`)).join('\n');
    await paste(page, lines);
    await page.waitForFunction(() => /^100000 行/.test(document.getElementById('count').textContent), null, { timeout: 60000 });
    assert.equal(await page.isHidden('#work'), true);
    await page.$eval('.table-frame', (f) => { f.scrollTop = f.scrollHeight; });
    await page.waitForSelector('tr[data-line="100000"]');
    assert.equal(await page.textContent('tr[data-line="100000"] [data-field="input"]'), lines.slice(lines.lastIndexOf('\n') + 1));
    // Another long list, cancelled while it runs (in the task that started it: a worker ready
    // may be done before a click could come): the page says so.
    const running = await page.evaluate((t) => {
        document.getElementById('list').value = t;
        const shown = !document.getElementById('work').hidden;
        document.getElementById('cancel').click();
        return shown;
    }, lines.split('7/8').join('5/8'));
    assert.equal(running, true);
    assert.equal(await page.isHidden('#work'), true);
    assert.match(await page.textContent('#count'), /中止しました/);
    await context.close();
});

test('a long file stays out of the text box, counts and finds every row, and saves whole', async () => {
    const { page, context } = await open();
    await page.fill('#general-decimal-2', '0.01');
    const forms = ['1.23 ±0.02', '7/8 ±1/64', '1.225 - 1.240', 'xx', '1.23 MAX'];
    const all = Array.from({ length: 250000 }, (_, i) => forms[i % forms.length]);
    all[239999] = '2.5 ±0.015';
    const lines = all.join('\n') + '\n';
    await page.setInputFiles('#file', { name: 'long.txt', mimeType: 'text/plain', buffer: Buffer.from(lines) });
    await page.waitForFunction(() => /250000 行、エラー 50000 行/.test(document.getElementById('count').textContent),
        null, { timeout: 120000 });
    assert.equal(await listValue(page), '');
    assert.match(await page.textContent('#file-open'), /long\.txt/);
    assert.ok(await page.locator('tr[data-line]').count() < 200);
    await page.fill('#search', '2.5 ±');
    await page.waitForSelector('tr[data-line="240000"]');
    assert.deepEqual(await tableRows(page),
        nativeRows('2.5 ±0.015', ['--general-decimal', '.xx=0.01']).map((r) => ({ ...r, line: '240000', file: 'long.txt' })));
    await page.fill('#search', '');
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 120000 }), page.click('#save-csv')]);
    assert.equal(download.suggestedFilename(), 'long-mm.csv');
    writeFileSync(join(scratch, 'long.txt'), lines);
    assert.ok(readFileSync(await download.path()).equals(nativeFile(join(scratch, 'long.txt'), ['--general-decimal', '.xx=0.01', '--bom'])));
    // The workbook, written in the worker, is the native one.
    const [book] = await Promise.all([page.waitForEvent('download', { timeout: 120000 }), page.click('#save-xlsx')]);
    assert.equal(book.suggestedFilename(), 'long-mm.xlsx');
    assert.equal(sheetXml(await book.path()), nativeFileSheetXml(join(scratch, 'long.txt'), ['--general-decimal', '.xx=0.01']));
    // What is typed then replaces the file.
    await fillList(page, '1.23');
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 1);
    assert.equal(await page.textContent('#file-open'), '');
    await context.close();
});

test('the layout: as high as its content, cards on a narrow screen, an A4 sheet in print', async () => {
    const { page, context } = await open({ viewport: { width: 1280, height: 800 } });
    await page.fill('#general-decimal-2', '0.01');
    await page.fill('#general-fraction', '1/64');
    const eleven = kList + '1-3/8\n.5 ±.01\n2.000 +0 -.002\nxx 1\n';
    await paste(page, eleven);
    await page.waitForSelector('tr[data-line="11"]');
    const height = await page.evaluate(() => [document.documentElement.scrollHeight,
        document.querySelector('#list-view main').getBoundingClientRect().bottom + window.scrollY]);
    assert.ok(height[0] <= Math.ceil(height[1]) + 32, `page ${height[0]} px, content ${height[1]} px`);
    assert.ok(height[0] < 2000, `page ${height[0]} px`);
    // 400 px: nothing wider than the screen, no value cut off.
    await page.setViewportSize({ width: 400, height: 800 });
    const wide = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        frame: [document.querySelector('.table-frame').scrollWidth, document.querySelector('.table-frame').clientWidth],
        cells: [...document.querySelectorAll('#results tbody :is(th, td):not([hidden])')]
            .filter((c) => c.getBoundingClientRect().right > 400 || c.scrollWidth > c.clientWidth + 1)
            .map((c) => c.textContent),
    }));
    assert.deepEqual(wide, { page: 400, frame: [wide.frame[1], wide.frame[1]], cells: [] });
    // Print: A4, the title block's tolerances, every row in its drawing form, the page numbers.
    await page.setViewportSize({ width: 1280, height: 800 });
    const long = Array.from({ length: 8 }, () => eleven).join('');
    await paste(page, long);
    await page.waitForSelector('tr[data-line="88"]');
    const pdf = join(mkdtempSync(join(tmpdir(), 'tolvane-print-')), 'sheet.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /Page size:\s+59[45]\.\d+ x 841\.\d+ pts \(A4\)/);
    const pages = Number(info.match(/Pages:\s+(\d+)/)[1]);
    assert.ok(pages >= 2, `${pages} pages`);
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    for (let n = 1; n <= pages; n += 1) assert.match(text, new RegExp(`\\b${n} / ${pages}\\b`));
    assert.match(text, /0\.01/);
    assert.match(text, /1\/64/);
    const sheet = text.split('\n');
    for (const row of nativeRows(long, ['--general-decimal', '.xx=0.01', '--general-fraction', '1/64'])) {
        assert.ok(sheet.some((l) => new RegExp(`^\\s*${row.line}\\s`).test(l)), `row ${row.line} printed`);
    }
    assert.match(text, /31\.24 ±0\.25/);
    await context.close();
});

test('the page\'s words: notation without options, the boxes named, the table kept, marks, methods explained', async () => {
    const { page, context, errors } = await open();
    await page.click('#notation-button');
    const notation = await page.textContent('#notation');
    assert.match(notation, /7\/8 ±1\/32/);
    assert.doesNotMatch(notation, /(^|\s)--?[a-z]|オプション|option/im);
    // A fraction without its tolerance names the box, and the first such row says so beside it.
    await fillList(page, '1.23 ±0.02\n7/8\n4X Ø.201±.005\n3/4 ±1/64');
    await page.waitForSelector('tr[data-line="4"]');
    const error = await page.textContent('tr[data-line="2"] [data-field="error"]');
    assert.match(error, /一般公差の「分数」の欄に書いて下さい \(no fraction general tolerance: type it into the fraction box\)/);
    assert.doesNotMatch(error, /--|@/);
    assert.deepEqual(await page.$$eval('[data-missing]', (cells) => cells.map((c) => c.closest('tr').dataset.line)), ['2']);
    assert.match(await page.$eval('[data-missing]', (c) => getComputedStyle(c, '::after').content), /一般公差がまだありません.*分数/);
    // The converted column in the drawing's form, with its marks.
    assert.equal(await page.textContent('tr[data-line="3"] td.mm'), '4X Ø4.98 ~ 5.23');
    // A method explained on demand, with the 又は of its row.
    const method = page.locator('tr[data-line="1"] button.method');
    await method.click();
    assert.equal(await method.getAttribute('aria-expanded'), 'true');
    assert.match(await page.textContent(`#${await method.getAttribute('aria-controls')}`), /^小数第3位を四捨五入し、小数第2位まで示す$/);
    await page.click('tr[data-line="4"] button.method');
    assert.match(await page.textContent('tr[data-line="4"] .explain'), /四捨五入.*又は: 同じ公差の範囲/);
    await page.fill('#general-fraction', '1/64');
    await page.waitForSelector('tr[data-line="2"].ok');
    assert.equal(await page.locator('[data-missing]').count(), 0);
    // A wrong box names the box, and the table stays as the last tolerances gave it.
    await page.fill('#general-fraction', '1/64 1/32');
    await page.waitForFunction(() => document.getElementById('tolerance-problem').textContent !== '');
    assert.match(await page.textContent('#tolerance-problem'), /^分数の公差 \(the fraction tolerance\): 「1\/64 1\/32」/);
    assert.equal(await page.getAttribute('#general-fraction', 'aria-invalid'), 'true');
    assert.equal(await page.locator('tr[data-line]').count(), 4);
    assert.equal(await page.textContent('#count'), '4 行、エラー 0 行');
    assert.deepEqual(errors, []);
    await context.close();
});

test('日本語 / English changes the page\'s own words, not the rules\' nor the windows\', and is remembered', async () => {
    const { page, context } = await open();
    await fillList(page, 'xx\n1.23 MAX');
    await page.waitForSelector('tr[data-line="2"]');
    await page.click('[data-language="en"]');
    assert.equal(await page.getAttribute('html', 'lang'), 'en');
    assert.equal(await page.textContent('#results-heading'), 'Results');
    assert.equal(await page.textContent('#count'), '2 rows, 1 errors');
    assert.equal(await page.getAttribute('#general-decimal-2', 'placeholder'), 'e.g. 0.01');
    assert.match(await page.$eval('tr[data-line="1"] [data-field="error"]', (c) => getComputedStyle(c, '::before').content), /Error/);
    await page.click('tr[data-line="2"] button.method');
    assert.equal(await page.textContent('tr[data-line="2"] .explain'), 'cut at the decimal after those written: never above the MAX');
    // The module's texts as the converter writes them.
    assert.match(await page.textContent('tr[data-line="1"] [data-field="error"]'), /^「xx」: 行の初めには寸法値を書いて下さい/);
    assert.equal(await page.textContent('tr[data-line="2"] button.method'), '入力桁数+1桁位置切捨て');
    const again = await context.newPage();
    await again.goto(pageUrl);
    await again.waitForSelector('html[data-ready]');
    assert.equal(await again.textContent('#view-list'), 'List');
    assert.equal(await again.getAttribute('[data-language="en"]', 'aria-pressed'), 'true');
    assert.match(await again.textContent('#windows-view'), /実行/);
    await again.click('[data-language="ja"]');
    assert.equal(await again.textContent('#view-list'), 'リスト');
    await context.close();
});

test('axe-core finds no violation in the light and the dark scheme, in Japanese and English; the README picture', async () => {
    for (const [colorScheme, language] of [['light', 'ja'], ['dark', 'ja'], ['light', 'en'], ['dark', 'en']]) {
        const { page, context } = await open({ colorScheme, viewport: { width: 1100, height: 900 } });
        await page.click(`[data-language="${language}"]`);
        await page.fill('#general-decimal-2', '0.01');
        await page.fill('#general-fraction', '1/64');
        await fillList(page, kList);
        await page.waitForSelector('tr[data-line="7"]');
        await page.evaluate(axeSource);
        const violations = async (what) => {
            const result = await page.evaluate(() => window.axe.run(document));
            assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [],
                `${colorScheme}, ${language}, ${what}`);
        };
        await page.click('tr[data-line="1"] button.method');
        await violations('the list, a method explained');
        if (colorScheme === 'light' && language === 'ja' && process.env.TOLVANE_SCREENSHOT)
            await page.screenshot({ path: process.env.TOLVANE_SCREENSHOT, fullPage: true });
        // A sheet opened over the typed list: the question first, then the sheet mode.
        await page.setInputFiles('#file', { name: 'bracket-parts.csv', mimeType: 'text/csv', buffer: readFileSync(kBracketParts) });
        await page.waitForSelector('#replace[open]');
        await violations('the question before a file replaces the list');
        await page.click('#replace-yes');
        await page.waitForSelector('tr[data-line="8"]');
        await violations('sheet mode');
        const picture = colorScheme === 'light' && language === 'ja' && process.env.TOLVANE_SCREENSHOT;
        if (picture)
            await page.screenshot({ path: process.env.TOLVANE_SCREENSHOT.replace(/\.png$/, '-sheet.png'), fullPage: true });
        // The cards of a narrow screen with the notation shown, and a windowed table.
        await page.setViewportSize({ width: 400, height: 800 });
        if (picture) {
            await page.$eval('#results', (t) => t.scrollIntoView());
            await page.screenshot({ path: process.env.TOLVANE_SCREENSHOT.replace(/\.png$/, '-narrow.png') });
        }
        await page.click('#notation-button');
        await violations('400 px, the notation shown');
        await paste(page, Array.from({ length: 6000 }, (_, i) => kList.split('\n')[i % 7]).join('\n'));
        await page.waitForFunction(() => /^6000 /.test(document.getElementById('count').textContent));
        await violations('400 px, windowed');
        await page.setViewportSize({ width: 1100, height: 900 });
        await violations('windowed');
        await context.close();
    }
});

test('no request leaves the page', () => {
    assert.ok(requests.length > 0);
    const out = requests.filter((url) => url !== pageUrl && !url.startsWith('blob:'));
    assert.deepEqual(out, []);
});
