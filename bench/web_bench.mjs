// The browser page measured against the native converter in one run, on the same lines: the
// rows converted per line in Chromium's page and by tolvane-convert on one processor; a
// keystroke at the top, middle and end of a 1,000-line and a 100,000-line list, from the key to
// the frame painted, beside the same in a bare text box; a 100,000-line list cleared; a
// 100,000-line and a 1,000,000-line file opened, and the memory of a page holding the latter; a
// paste of 10,000 lines, a 50 MB file, and the size of tolvane.html; in the windows view, a
// converter opened and an Execute, beside the list view on the same dimension.
// Usage: node bench/web_bench.mjs TOLVANE_CONVERT TOLVANE_HTML
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [convert, html] = process.argv.slice(2);
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');
const kRuns = 7;
const kLines = 200000;

const mix = readFileSync(new URL('../tests/lists/data/bracket.txt', import.meta.url), 'utf8')
    .split('\n').filter((l) => l && !l.startsWith('@') && !l.startsWith('#'));
const listOf = (n) => Array.from({ length: n }, (_, i) => mix[i % mix.length]).join('\n') + '\n';
const list = listOf(kLines);
const scratch = mkdtempSync(join(tmpdir(), 'tolvane-bench-'));
const fileOf = (name, text) => {
    const path = join(scratch, name);
    writeFileSync(path, text);
    return path;
};
const file = fileOf('list.txt', list);
const tolerances = ['--general-decimal', '.xx=0.01,.xxx=0.005', '--general-fraction', '1/64'];
const settings = { kind: 'auto', tolerances: ['', '0.01', '0.005', '', '1/64'] };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const min = (xs) => Math.min(...xs);

// tolvane-convert on one processor over a file: its CSV, its time and its most memory.
function native(path) {
    const t = process.hrtime.bigint();
    const run = spawnSync('/usr/bin/time', ['-f', '%M', 'taskset', '-c', '0', convert, '--format', 'csv',
        ...tolerances, '-i', path], { maxBuffer: 1 << 29 });
    const ms = Number(process.hrtime.bigint() - t) / 1e6;
    // Exit status 1 only says that some line got an error row.
    if (run.status > 1 || run.error) throw new Error(`tolvane-convert: ${run.stderr}`);
    const kb = Number(run.stderr.toString().trim().split('\n').pop());
    // The page's rows come from no file: their file column (the last) is empty.
    return { csv: run.stdout.toString().split(`,${path}\r\n`).join(',\r\n'), ms, mb: kb / 1024 };
}
const nativeMin = (path) => {
    const runs = Array.from({ length: 5 }, () => native(path));
    return { ms: min(runs.map((r) => r.ms)), mb: runs[0].mb };
};

const chromiumPath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath: chromiumPath,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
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
    await page.$eval('#list', (l) => { l.value = ''; });
    await page.waitForFunction(() => document.querySelectorAll('tr[data-line]').length === 0);
    await page.evaluate(() => {
        performance.clearMarks();
        document.getElementById('list').value = '1.25';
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
    const n = native(file);
    nativeCsv = n.csv;
    nativeMs.push(n.ms);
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
for (const [i, v] of settings.tolerances.entries())
    await page.fill(i < 4 ? `#general-decimal-${i + 1}` : '#general-fraction', v);

// From a key's event to the frame painted after it: a task after the next animation frame.
await page.evaluate(() => {
    window.keyMs = [];
    document.addEventListener('keydown', (e) => {
        const t0 = e.timeStamp;
        requestAnimationFrame(() => setTimeout(() => window.keyMs.push(performance.now() - t0), 0));
    }, true);
});
const keyMs = async (key) => {
    const before = await page.evaluate(() => window.keyMs.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.keyMs.length > n, before);
    return page.evaluate(() => window.keyMs[window.keyMs.length - 1]);
};
// The list's editor takes a text set as its value as one edit, as a paste makes.
const paste = (text) => page.evaluate((t) => {
    performance.clearMarks();
    document.getElementById('list').value = t;
}, text);
const counted = (n) => page.waitForFunction((k) => document.getElementById('count').textContent.startsWith(`${k} `),
    n, { timeout: 300000, polling: 50 });
// The caret at the end of a line of the list.
const caretAtLine = (line) => page.evaluate((n) => {
    const l = document.getElementById('list');
    const text = l.value;
    l.focus();
    let at = 0;
    for (let i = 1; i < n; i += 1) at = text.indexOf('\n', at) + 1;
    const end = text.indexOf('\n', at);
    l.setSelectionRange(end < 0 ? text.length : end, end < 0 ? text.length : end);
}, line);
// Keystrokes at the top, in the middle and at the end of a list: a median for each place.
async function keystrokes(lines) {
    await paste(listOf(lines));
    await counted(lines);
    const medians = [];
    for (const line of [1, lines / 2, lines]) {
        await caretAtLine(line);
        const ms = [];
        for (let k = 0; k < 15; k += 1) ms.push(await keyMs(k % 2 === 0 ? '1' : 'Backspace'));
        medians.push(median(ms));
    }
    return medians;
}
const key1k = await keystrokes(1000);
const key100k = await keystrokes(100000);

// The same in a bare text box holding the same lines, in a page of its own: what the browser's
// own text box takes, without the page's conversion and table. Its input handler reads the
// text, as the page's does. Keystrokes as above; the text put in, and cleared (Ctrl+A, Delete),
// each to the frame painted after it.
async function bareTextBox(lines) {
    const bare = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await bare.setContent('<textarea rows="10" spellcheck="false" style="width: 100%"></textarea>');
    await bare.evaluate(() => {
        window.keyMs = [];
        document.addEventListener('keydown', (e) => {
            const t0 = e.timeStamp;
            requestAnimationFrame(() => setTimeout(() => window.keyMs.push(performance.now() - t0), 0));
        }, true);
        document.querySelector('textarea').addEventListener('input', (e) => e.target.value.length);
    });
    const putMs = await bare.evaluate((text) => new Promise((resolve) => {
        const t0 = performance.now();
        document.querySelector('textarea').value = text;
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - t0), 0));
    }), listOf(lines));
    const press = async (key) => {
        const before = await bare.evaluate(() => window.keyMs.length);
        await bare.keyboard.press(key);
        await bare.waitForFunction((n) => window.keyMs.length > n, before);
        return bare.evaluate(() => window.keyMs[window.keyMs.length - 1]);
    };
    const medians = [];
    for (const line of [1, lines / 2, lines]) {
        await bare.evaluate((n) => {
            const box = document.querySelector('textarea');
            box.focus();
            let at = 0;
            for (let i = 1; i < n; i += 1) at = box.value.indexOf('\n', at) + 1;
            const end = box.value.indexOf('\n', at);
            box.setSelectionRange(end, end);
        }, line);
        const ms = [];
        for (let k = 0; k < 15; k += 1) ms.push(await press(k % 2 === 0 ? '1' : 'Backspace'));
        medians.push(median(ms));
    }
    await bare.keyboard.press('Control+A');
    const clearMs = await press('Delete');
    await bare.close();
    return { medians, putMs, clearMs };
}
const bare1k = await bareTextBox(1000);
const bare100k = await bareTextBox(100000);
const native1k = nativeMin(fileOf('1k.txt', listOf(1000)));
const file100k = fileOf('100k.txt', listOf(100000));
const native100k = nativeMin(file100k);

// The 100,000-line list cleared: Ctrl+A, Delete.
const clearMs = [];
for (let run = 0; run < 3; run += 1) {
    await paste(listOf(100000));
    await counted(100000);
    await page.focus('#list');
    await page.keyboard.press('Control+A');
    clearMs.push(await keyMs('Delete'));
    await counted(0);
}

// A file opened: from its choosing to its rows counted and painted.
async function openFile(path, lines) {
    await paste('');
    await counted(0);
    await page.evaluate(() => {
        document.getElementById('file').addEventListener('change', (e) => { window.opened = e.timeStamp; },
            { capture: true, once: true });
    });
    const t = Date.now();
    await page.setInputFiles('#file', path);
    await counted(lines);
    const ms = await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - window.opened), 0))));
    return { ms, wall: Date.now() - t };
}
const open100k = [];
for (let run = 0; run < 3; run += 1) open100k.push((await openFile(file100k, 100000)).ms);

// The memory of a page of its own (a renderer process of its own, its worker in it) holding a
// 1,000,000-line file, beside the same page idle: the resident size from /proc after a garbage
// collection.
const browserCdp = await browser.newBrowserCDPSession();
const renderers = async () => (await browserCdp.send('SystemInfo.getProcessInfo')).processInfo
    .filter((p) => p.type === 'renderer').map((p) => p.id);
const before = new Set(await renderers());
const fresh = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await fresh.goto(pathToFileURL(html).href);
await fresh.waitForSelector('html[data-ready]');
await fresh.click('#view-list');
for (const [i, v] of settings.tolerances.entries())
    await fresh.fill(i < 4 ? `#general-decimal-${i + 1}` : '#general-fraction', v);
const freshCdp = await fresh.context().newCDPSession(fresh);
// The resident size of each renderer that came with the page (a spare one may come too): the
// page's is the one that grows.
async function rendererMb() {
    await freshCdp.send('HeapProfiler.collectGarbage');
    await fresh.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
    const sizes = new Map();
    for (const pid of (await renderers()).filter((id) => !before.has(id))) {
        const status = readFileSync(`/proc/${pid}/status`, 'utf8');
        sizes.set(pid, Number(status.match(/VmRSS:\s+(\d+)/)[1]) / 1024);
    }
    return sizes;
}
const idleSizes = await rendererMb();
const millionFile = fileOf('1m.txt', listOf(1000000));
const open1m = await (async () => {
    await fresh.evaluate(() => {
        document.getElementById('file').addEventListener('change', (e) => { window.opened = e.timeStamp; },
            { capture: true, once: true });
    });
    await fresh.setInputFiles('#file', millionFile);
    await fresh.waitForFunction(() => document.getElementById('count').textContent.startsWith('1000000 '),
        null, { timeout: 300000, polling: 50 });
    return fresh.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - window.opened), 0))));
})();
const millionSizes = await rendererMb();
const [freshPid, millionMb] = [...millionSizes].reduce((m, e) => (e[1] > m[1] ? e : m));
const idleMb = idleSizes.get(freshPid);
await fresh.close();
const native1m = nativeMin(millionFile);

// A paste of 10,000 lines: from the input event to the table done, by the page's marks.
const measure = () => page.evaluate(() => {
    const a = performance.getEntriesByName('tolvane-convert').pop();
    const b = performance.getEntriesByName('tolvane-table-done').pop();
    return b.startTime - a.startTime;
});
const pasteMs = [];
for (let run = 0; run < 5; run += 1) {
    await paste('');
    await counted(0);
    await paste(list.split('\n').slice(0, 10000).join('\n'));
    await counted(10000);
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
const bigFile = fileOf('big.txt', big);
await paste('');
await counted(0);
await page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((entries) => {
        for (const e of entries.getEntries()) window.longestTask = Math.max(window.longestTask, e.duration);
    }).observe({ type: 'longtask' });
});
const bigOpen = await openFile(bigFile, parts.length);
const longestTask = await page.evaluate(() => window.longestTask);
await browser.close();

const perLine = (ms) => (ms * 1e6) / kLines;
const ratio = min(pageMs) / min(nativeMs);
const size = statSync(html).size;
const f0 = (x) => x.toFixed(0);
const f1 = (x) => x.toFixed(1);
const rows = [
    ['per line, page (Chromium, min of 7)', `${f0(perLine(min(pageMs)))} ns`,
        `${f0(perLine(min(nativeMs)))} ns (1 processor)`, ''],
    ['page / native, per line', `${ratio.toFixed(2)} ×`, '', 'at most 3 ×'],
    ['keystroke, 1,000-line list: top / middle / end (median of 15 each)',
        key1k.map((m) => `${f1(m)}`).join(' / ') + ' ms', `${f1(native1k.ms)} ms (whole list)`, 'at most 16 ms'],
    ['keystroke, 100,000-line list: top / middle / end (median of 15 each)',
        key100k.map((m) => `${f1(m)}`).join(' / ') + ' ms', `${f0(native100k.ms)} ms (whole list)`, 'at most 50 ms'],
    ['the same keystrokes in a bare text box, 1,000 lines', bare1k.medians.map((m) => `${f1(m)}`).join(' / ') + ' ms', '', ''],
    ['the same keystrokes in a bare text box, 100,000 lines', bare100k.medians.map((m) => `${f1(m)}`).join(' / ') + ' ms', '', ''],
    ['100,000-line list cleared, Ctrl+A Delete (median of 3)', `${f0(median(clearMs))} ms`, '', 'at most 200 ms'],
    ['a bare text box cleared, 100,000 lines (Ctrl+A, Delete)', `${f0(bare100k.clearMs)} ms`, '', ''],
    ['100,000-line file opened → counted and painted (median of 3)', `${f0(median(open100k))} ms`,
        `${f0(native100k.ms)} ms`, 'at most 1,000 ms'],
    ['a bare text box given the 100,000 lines → painted', `${f0(bare100k.putMs)} ms`, '', ''],
    ['1,000,000-line file: opened → counted and painted', `${f0(open1m)} ms`, `${f0(native1m.ms)} ms`, ''],
    ['1,000,000-line file: memory, the page\'s renderer RSS (the page idle)', `${f0(millionMb)} MB (${f0(idleMb)} MB)`,
        `${f0(native1m.mb)} MB (max RSS)`, 'at most 300 MB'],
    ['paste of 10,000 lines, whole table (median of 5)', `${f0(median(pasteMs))} ms`, '', 'at most 1,000 ms'],
    [`file of ${f0(big.length / 1e6)} MB, ${parts.length.toLocaleString('en')} lines, opened → all counted`,
        `${f1(bigOpen.ms / 1000)} s`, '', ''],
    ['longest task on the page meanwhile', `${f0(longestTask)} ms`, '', ''],
    ['converter window opened, event → painted (median of 20)', `${median(openMs).toFixed(1)} ms`, '', 'at most 16 ms'],
    ['… of which the handler: the window built in its opening state', `${median(openWorkMs).toFixed(1)} ms`, '', ''],
    ['Execute in the window, event → painted (median of 20)', `${median(executeMs).toFixed(1)} ms`, '', 'at most 16 ms'],
    ['… of which the handler: the module\'s Execute and its writes', `${median(executeWorkMs).toFixed(1)} ms`, '', ''],
    ['the same dimension in the list view, input → painted (median of 20)', `${median(listMs).toFixed(1)} ms`, '', ''],
    ['tolvane.html', `${size.toLocaleString('en')} bytes`, '', 'at most 900,000 bytes'],
];
console.log(`${kLines.toLocaleString('en')} lines, ${nativeCsv.length.toLocaleString('en')} bytes of CSV`);
console.log('| Measure | Page | tolvane-convert | Target |\n|---|---|---|---|');
for (const r of rows) console.log(`| ${r.join(' | ')} |`);
