// The browser page measured against the native converter in one run: the rows of one list
// converted per line in Chromium's page and by tolvane-convert on one processor, a keystroke at
// the end of a 1,000-line list, a paste of 10,000 lines, and the size of tolvane.html.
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
await page.waitForSelector('html[data-ready]');

// Per line: the page's module in Chromium and tolvane-convert on one processor, in turns.
const nativeMs = [];
const pageMs = [];
let nativeCsv = '';
for (let run = 0; run < kRuns; run += 1) {
    const t = process.hrtime.bigint();
    // Exit status 1 only says that some line got an error row.
    const native = spawnSync('taskset', ['-c', '0', convert, ...options], { maxBuffer: 1 << 28 });
    if (native.status > 1 || native.error) throw new Error(`tolvane-convert: ${native.stderr}`);
    nativeCsv = native.stdout.toString();
    nativeMs.push(Number(process.hrtime.bigint() - t) / 1e6);
    const r = await page.evaluate(async ({ text, s }) => {
        const engine = await TolvaneEngine.create(TolvaneModule);  // eslint-disable-line no-undef
        const t0 = performance.now();
        const out = engine.convertAll(text, s, 'csv');
        return { ms: performance.now() - t0, csv: out.text };
    }, { text: list, s: settings });
    if (r.csv !== nativeCsv) throw new Error('the page wrote other rows than tolvane-convert');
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
    ['tolvane.html', `${size.toLocaleString('en')} bytes`, 'at most 400,000 bytes'],
];
console.log(`${kLines.toLocaleString('en')} lines, ${nativeCsv.length.toLocaleString('en')} bytes of CSV`);
console.log('| Measure | Value | Target |\n|---|---|---|');
for (const r of rows) console.log(`| ${r.join(' | ')} |`);
