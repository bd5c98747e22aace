// The browser page measured against the native converter in one run: the rows of one list
// converted per line in Chromium's page and by tolvane-convert on one processor, a keystroke at
// the end of a 1,000-line list, a paste of 10,000 lines, and the size of tolvane.html; in the
// windows view, a converter opened and an Execute, beside the list view on the same dimension.
// Usage: node bench/web_bench.mjs TOLVANE_CONVERT TOLVANE_HTML
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [convert, html] = process.argv.slice(2);
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const kRuns = 7;
const kLines = 200000;

const mix = readFileSync(new URL('../tests/lists/data/bracket.txt', import.meta.url), 'utf8')
    .split('\n').filter((l) => l && !l.startsWith('@') && !l.startsWith('#'));
const list = Array.from({ length: kLines }, (_, i) => mix[i % mix.length]).join('\n') + '\n';
const file = join(mkdtempSync(join(tmpdir(), 'tolvane-bench-')), 'list.txt');
writeFileSync(file, list);
const options = ['--format', 'csv', '--general-decimal', '.xx=0.01,.xxx=0.005', '--general-fraction', '1/64',
    '-i', file];
const settings = { kind: 'auto', tolerances: ['', '0.01', '0.005', '', '1/64'] };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const min = (xs) => Math.min(...xs);

const chromiumPath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath: chromiumPath,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'] });
const page = await browser.newPage();
await page.goto(pathToFileURL(html).href);
await page.waitForSelector('html[data-ready][data-windows]');

// From the event to the frame painted after it: the mark the page makes at the event, to a task
// queued from the next animation frame, which runs once that frame has been painted.
const painted = (mark) => page.evaluate((name) => new Promise((done) => {
    requestAnimationFrame(() => setTimeout(() => {
        done(performance.now() - performance.getEntriesByName(name).pop().startTime);
    }, 0));
}), mark);
// The page's own work in the handler: from its start mark to its end mark.
const work = (name) => page.evaluate((n) => performance.getEntriesByName(`${n}-end`).pop().startTime -
    performance.getEntriesByName(`${n}-start`).pop().startTime, name);
const openWorkMs = [];
const executeWorkMs = [];
const kWindowRuns = 20;
const control = (name) => `[data-name="${name}"]`;
const openMs = [];
const executeMs = [];
for (let run = 0; run < kWindowRuns; run += 1) {
    await page.check(`#frm01 ${control('opt01')}`);
    await page.evaluate(() => performance.clearMarks());
    await page.click(`#frm01 ${control('cdm01')}`);
    openMs.push(await painted('tolvane-open-start'));
    openWorkMs.push(await work('tolvane-open'));
    await page.check(`#frm11 ${control('opt_dt11')}`);
    await page.check(`#frm11 ${control('opt_tt11')}`);
    await page.fill(`#frm11 ${control('txt_dim11')}`, '1.25');
    await page.check(`#frm11 ${control('opt_tg12')}`);
    await page.fill(`#frm11 ${control('txt_tg12')}`, '0.01');
    await page.evaluate(() => performance.clearMarks());
    await page.click(`#frm11 ${control('cmd11')}`);
    executeMs.push(await painted('tolvane-execute-start'));
    executeWorkMs.push(await work('tolvane-execute'));
    if (await page.inputValue(`#frm11 ${control('txt_out1_13')}`) !== '0.25')
        throw new Error('the window converted otherwise');
    await page.click(`#frm11 ${control('cmd14')}`);
}
// The same dimension in the list view: from the input event to the table painted.
await page.click('#view-list');
await page.fill('#general-decimal-2', '0.01');
const listMs = [];
for (let run = 0; run < kWindowRuns; run += 1) {
    await page.fill('#list', '');
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 0);
    await page.evaluate(() => {
        performance.clearMarks();
        const l = document.getElementById('list');
        l.value = '1.25';
        l.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await page.waitForFunction(() => performance.getEntriesByName('tolvane-table-done').length > 0);
    listMs.push(await painted('tolvane-convert'));
}
await page.fill('#general-decimal-2', '');

// Per line: the page's module in Chromium and tolvane-convert on one processor, in turns.
const nativeMs = [];
const pageMs = [];
let nativeCsv = '';
for (let run = 0; run < kRuns; run += 1) {
    const t = process.hrtime.bigint();
    // Exit status 1 only says that some line got an error row.
    const native = spawnSync('taskset', ['-c', '0', convert, ...options], { maxBuffer: 1 << 28 });
    if (native.status > 1 || native.error) throw new Error(`tolvane-convert: ${native.stderr}`);
    // The page's rows come from no file: the native rows' file column blanked, as the page writes it.
    nativeCsv = native.stdout.toString().split(`,${file}\r\n`).join(',\r\n');
    nativeMs.push(Number(process.hrtime.bigint() - t) / 1e6);
    const r = await page.evaluate(async ({ text, s }) => {
        const engine = await TolvaneEngine.create(TolvaneModule);  // eslint-disable-line no-undef
        const t0 = performance.now();
        const out = engine.convertAll(text, s, 'csv');
        return { ms: performance.now() - t0, csv: out.text };
    }, { text: list, s: settings });
    if (r.csv !== nativeCsv) {
        const a = r.csv.split('\n');
        const b = nativeCsv.split('\n');
        const at = a.findIndex((line, i) => line !== b[i]);
        throw new Error(`the page wrote other rows than tolvane-convert, line ${at}:\n${a[at]}\n${b[at]}`);
    }
    pageMs.push(r.ms);
}

// A keystroke at the end of a 1,000-line list, and a paste of 10,000 lines: from the input event
// to the table done, by the page's performance marks.
const measure = () => page.evaluate(() => {
    const a = performance.getEntriesByName('tolvane-convert').pop();
    const b = performance.getEntriesByName('tolvane-table-done').pop();
    return b.startTime - a.startTime;
});
const paste = (text) => page.evaluate((t) => {
    performance.clearMarks();
    const l = document.getElementById('list');
    l.value = t;
    l.dispatchEvent(new Event('input', { bubbles: true }));
}, text);
const tableHas = (n) => page.waitForFunction((k) => document.querySelectorAll('tr[data-line]').length === k &&
    performance.getEntriesByName('tolvane-table-done').length > 0, n, { timeout: 60000 });
for (const [i, v] of settings.tolerances.entries())
    await page.fill(i < 4 ? `#general-decimal-${i + 1}` : '#general-fraction', v);

await paste(list.split('\n').slice(0, 1000).join('\n'));
await tableHas(1000);
const keyMs = [];
await page.focus('#list');
await page.keyboard.press('Control+End');
for (let k = 0; k < 15; k += 1) {
    await page.evaluate(() => performance.clearMarks());
    await page.keyboard.press(k % 2 === 0 ? '1' : 'Backspace');
    await page.waitForFunction(() => performance.getEntriesByName('tolvane-table-done').length > 0);
    keyMs.push(await measure());
}

const pasteMs = [];
for (let run = 0; run < 5; run += 1) {
    await paste('');
    await tableHas(0);
    await paste(list.split('\n').slice(0, 10000).join('\n'));
    await tableHas(10000);
    pasteMs.push(await measure());
}
// A 50 MB file: from its opening to the counts of all its lines, and the longest task on the
// page's thread meanwhile (the page answers between tasks).
const forms = ['1.23 ±0.02', '7/8 ±1/64', '1.005 +.004', '1.23 MAX', '1.225 - 1.240', '1-3/8'];
const parts = [];
for (let size = 0, i = 0; size < 50e6; i += 1) {
    parts.push(forms[i % forms.length]);
    size += Buffer.byteLength(parts[parts.length - 1]) + 1;
}
const big = Buffer.from(parts.join('\n') + '\n');
// Given by its path: a buffer would go into the page through its own thread.
const bigFile = join(dirname(file), 'big.txt');
writeFileSync(bigFile, big);
await paste('');
await page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longestTask = Math.max(window.longestTask, e.duration);
    }).observe({ type: 'longtask' });
    performance.clearMarks();
});
await page.setInputFiles('#file', bigFile);
await page.waitForFunction((n) => document.getElementById('count').textContent.startsWith(`${n} `),
    parts.length, { timeout: 300000, polling: 500 });
const bigMs = await measure();
const longestTask = await page.evaluate(() => window.longestTask);
await browser.close();

const perLine = (ms) => (ms * 1e6) / kLines;
const ratio = min(pageMs) / min(nativeMs);
const size = statSync(html).size;
const rows = [
    ['per line, page (Chromium, min of 7)', `${perLine(min(pageMs)).toFixed(0)} ns`, ''],
    ['per line, tolvane-convert on 1 processor (min of 7)', `${perLine(min(nativeMs)).toFixed(0)} ns`, ''],
    ['page / native', `${ratio.toFixed(2)} ×`, 'at most 3 ×'],
    ['keystroke in a 1,000-line list (median of 15)', `${median(keyMs).toFixed(1)} ms`, 'at most 50 ms'],
    ['paste of 10,000 lines, whole table (median of 5)', `${median(pasteMs).toFixed(0)} ms`, 'at most 1,000 ms'],
    [`file of ${(big.length / 1e6).toFixed(0)} MB, ${parts.length.toLocaleString('en')} lines, opened → all counted`,
        `${(bigMs / 1000).toFixed(1)} s`, ''],
    ['longest task on the page meanwhile', `${longestTask.toFixed(0)} ms`, ''],
    ['converter window opened, event → painted (median of 20)', `${median(openMs).toFixed(1)} ms`, 'at most 16 ms'],
    ['… of which the handler: the window built in its opening state', `${median(openWorkMs).toFixed(1)} ms`, ''],
    ['Execute in the window, event → painted (median of 20)', `${median(executeMs).toFixed(1)} ms`, 'at most 16 ms'],
    ['… of which the handler: the module\'s Execute and its writes', `${median(executeWorkMs).toFixed(1)} ms`, ''],
    ['the same dimension in the list view, input → painted (median of 20)', `${median(listMs).toFixed(1)} ms`, ''],
    ['tolvane.html', `${size.toLocaleString('en')} bytes`, 'at most 500,000 bytes'],
];
console.log(`${kLines.toLocaleString('en')} lines, ${nativeCsv.length.toLocaleString('en')} bytes of CSV`);
console.log('| Measure | Value | Target |\n|---|---|---|');
for (const r of rows) console.log(`| ${r.join(' | ')} |`);
