// The page: reads the title block and the list, has the engine convert them, and shows the rows
// the engine gives. The rows, their columns and every text in them come from the module.
/* global TolvaneEngine, TolvaneModule, parseCsvRecord */
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const list = $('list');
    const kind = $('kind');
    const exact = $('exact');
    const table = $('results');
    const count = $('count');
    const notice = $('notice');
    const work = $('work');
    const progress = $('progress');
    const tolerances = [1, 2, 3, 4].map((n) => $(`general-decimal-${n}`)).concat($('general-fraction'));

    // A list longer than this goes to the worker; a shorter one converts at once.
    const kWorkerCharacters = 400000;
    // Rows put in the table at once; more go in later frames, so that the page keeps answering.
    const kRowsAtOnce = 10000;
    // The most rows the table holds: a file of millions of lines is converted whole (its counts,
    // its downloads) but only this many rows are shown, which a browser keeps in memory well.
    const kMostRows = 200000;
    // A file longer than this stays out of the list's text box, which cannot edit it smoothly.
    const kMostListCharacters = 2000000;
    const kStore = 'tolvane.titleBlock';

    // ---- the title block, remembered between visits ----
    try {
        const saved = JSON.parse(localStorage.getItem(kStore) || 'null');
        if (saved && Array.isArray(saved.tolerances)) {
            saved.tolerances.forEach((t, i) => { if (tolerances[i] && typeof t === 'string') tolerances[i].value = t; });
            if (['auto', 'decimal', 'fraction'].includes(saved.kind)) kind.value = saved.kind;
            exact.checked = saved.exact === true;
        }
    } catch (e) { /* no storage: nothing remembered */ }
    const settings = () => ({ kind: kind.value, tolerances: tolerances.map((input) => input.value),
        exact: exact.checked });
    const remember = () => {
        try { localStorage.setItem(kStore, JSON.stringify(settings())); } catch (e) { /* none */ }
    };

    // ---- rows to markup ----
    const kEscapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
    const escape = (s) => s.replace(/[&<>"]/g, (c) => kEscapes[c]);

    let columns = [];       // the CSV header's names
    let headerText = '';
    let at = {};            // column name -> index
    let shown = [];         // per row in the table: its record and drawings, to tell changes

    function useHeader(header) {
        if (header === headerText) return false;
        headerText = header;
        columns = parseCsvRecord(header.replace(/\r\n$/, ''));
        at = {};
        columns.forEach((name, i) => { at[name] = i; });
        return true;
    }

    // One row: the line, the input, and either the values as a drawing writes them with the
    // method, or the error; each CSV field besides in a cell of its own, hidden where the row
    // shows it in its drawing form.
    function rowMarkup(record, drawing) {
        const f = parseCsvRecord(record);
        const field = (name) => (at[name] === undefined ? '' : f[at[name]]);
        const error = field('error') !== '';
        // In exact arithmetic, a row that the windows give otherwise carries the mark.
        const differs = field('window_differs') === 'true'
            ? ' <span class="differs" title="ウィンドウの計算と違う / the windows give otherwise">≠窓</span>' : '';
        const [mm, raw] = drawing.split('\t');
        let h = `<tr data-line="${escape(field('line'))}" class="${error ? 'error' : 'ok'}">` +
            `<th scope="row" data-field="line">${escape(field('line'))}</th>` +
            `<td data-field="input">${escape(field('input'))}</td>`;
        h += error
            ? `<td data-field="error" colspan="3">${escape(field('error'))}${differs}</td>`
            : `<td class="mm">${escape(mm || '')}${differs}</td><td data-field="method">${escape(field('method'))}</td>` +
              `<td class="raw">${escape(raw || '')}</td>`;
        columns.forEach((name, i) => {
            if (name === 'line' || name === 'input' || name === (error ? 'error' : 'method')) return;
            h += `<td data-field="${escape(name)}" hidden>${escape(f[i] === undefined ? '' : f[i])}</td>`;
        });
        return h + '</tr>';
    }

    // ---- the table, kept in step with the rows ----
    let generation = 0;  // a newer conversion stops the rendering of an older one

    function showCounts(counts) {
        let text = `${counts.rows} 行、エラー ${counts.errors} 行 / ${counts.rows} rows, ${counts.errors} errors`;
        if (counts.rows > kMostRows) {
            text += `(表には初めの ${kMostRows} 行。全行は CSV を保存で / the table shows the first ` +
                `${kMostRows} rows; Save CSV gives them all)`;
        }
        count.textContent = text;
    }

    // The rows go in groups of kGroupRows, each a tbody of its own: a group out of view is not
    // laid out, and a group added leaves the others as they were.
    const kGroupRows = 1000;
    const lastGroup = () => table.tBodies[table.tBodies.length - 1];

    function renderRows(job, count) {
        const end = Math.min(job.records.length, job.from + count);
        while (job.from < end) {
            let group = lastGroup();
            if (!group || group.rows.length >= kGroupRows) group = table.appendChild(document.createElement('tbody'));
            const stop = Math.min(end, job.from + kGroupRows - group.rows.length);
            let h = '';
            for (let i = job.from; i < stop; i += 1) {
                h += rowMarkup(job.records[i], job.drawings[i]);
                shown.push(job.records[i] + '\n' + job.drawings[i]);
            }
            group.insertAdjacentHTML('beforeend', h);
            job.from = stop;
        }
    }

    // A list converted at once puts up to kRowsAtOnce rows in the table at once; the rest, and a
    // list converted in the worker, go in by frames of under a tenth of a second, so that the
    // page keeps answering while it fills.
    function renderSome(job) {
        if (job.generation !== generation) return;
        if (!job.byFrames) {
            renderRows(job, kRowsAtOnce);
            job.byFrames = true;
        } else {
            const until = performance.now() + 80;
            while (job.from < job.records.length && performance.now() < until) renderRows(job, 500);
        }
        if (job.from < job.records.length || !job.finished) {
            if (job.finished) progress.value = job.from / job.records.length;
            if (!job.scheduled) {
                job.scheduled = true;
                requestAnimationFrame(() => { job.scheduled = false; renderSome(job); });
            }
            return;
        }
        work.hidden = true;
        showCounts(job.counts);
        performance.mark('tolvane-table-done');
    }

    // Keeps the rows that did not change, the ones before the first change, and renders the rest.
    function showRows(records, drawings, counts, finished) {
        let same = 0;
        while (same < shown.length && same < records.length &&
               shown[same] === records[same] + '\n' + drawings[same]) same += 1;
        while (shown.length > same) {
            const group = lastGroup();
            group.lastElementChild.remove();
            if (group.rows.length === 0) group.remove();
            shown.pop();
        }
        renderSome({ generation, records, drawings, from: same, finished, counts });
    }

    function clearTable() {
        for (const group of [...table.tBodies]) group.remove();
        shown = [];
    }

    function showToleranceProblem(problem) {
        tolerances.forEach((input, i) => {
            input.setAttribute('aria-invalid', problem && problem.input === i ? 'true' : 'false');
        });
        $('tolerance-problem').textContent = problem ? problem.message : '';
    }

    // ---- converting ----
    let engine = null;
    let tableWorker = null;
    let saveWorker = null;
    let fileText = null;  // a long file's text, kept out of the list's text box

    const listText = () => (fileText === null ? list.value : fileText);

    // The workers' script, made once from the page's own: the engine, then the worker's part.
    // The lines of a text whose every line is ended by `end`, without their ends.
    function lines(text, end) {
        const all = text.split(end);
        all.pop();
        return all;
    }

    let workerUrl = null;
    function workerScript() {
        if (workerUrl === null) {
            const source = $('engine').textContent + '\n' + $('worker-source').textContent;
            workerUrl = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        }
        return workerUrl;
    }

    // Converts in a worker made from the page itself; `on` gets the worker's messages.
    function startWorker(text, s, format, drawings, on) {
        const worker = new Worker(workerScript());
        worker.onmessage = (event) => on(event.data);
        worker.postMessage({ text, settings: s, format, drawings });
        return worker;
    }

    function stopWorkers() {
        for (const worker of [tableWorker, saveWorker]) if (worker) worker.terminate();
        tableWorker = null;
        saveWorker = null;
    }

    function convertInWorker(text, s) {
        const job = generation;
        clearTable();
        work.hidden = false;
        progress.value = 0;
        count.textContent = '換算中… / Converting…';
        const rows = { generation: job, records: [], drawings: [], from: 0, finished: false,
                       counts: null, byFrames: true };
        tableWorker = startWorker(text, s, 'csv', true, (m) => {
            if (job !== generation) return;
            if (m.type === 'problem') {
                showToleranceProblem(m.problem);
                work.hidden = true;
                count.textContent = '';
                stopWorkers();
            } else if (m.type === 'header') {
                if (useHeader(m.header)) clearTable();
            } else if (m.type === 'rows') {
                const records = lines(m.rows, '\r\n');
                const drawings = lines(m.drawings, '\n');
                const room = Math.max(0, Math.min(records.length, kMostRows - rows.records.length));
                for (let i = 0; i < room; i += 1) {
                    rows.records.push(records[i]);
                    rows.drawings.push(drawings[i]);
                }
                progress.value = m.done / Math.max(1, m.total);
                renderSome(rows);
            } else if (m.type === 'done') {
                rows.finished = true;
                rows.counts = m.counts;
                tableWorker.terminate();
                tableWorker = null;
                renderSome(rows);
            }
        });
    }

    function convert() {
        generation += 1;
        performance.mark('tolvane-convert');
        if (!engine) return;  // converts once the module is ready
        const s = settings();
        const text = listText();
        showToleranceProblem(null);
        stopWorkers();
        notice.textContent = '';
        if (text.length > kWorkerCharacters) {
            convertInWorker(text, s);
            return;
        }
        work.hidden = true;
        const started = engine.start(s, 'csv', true);
        if (started.problem) {
            showToleranceProblem(started.problem);
            clearTable();
            count.textContent = '';
            return;
        }
        if (useHeader(started.header)) clearTable();
        const out = engine.feed(text, true);
        const records = lines(out.rows, '\r\n');
        const drawings = lines(out.drawings, '\n');
        if (records.length > kRowsAtOnce) {
            work.hidden = false;
            progress.value = 0;
        }
        showRows(records, drawings, engine.counts(), true);
    }

    $('cancel').addEventListener('click', () => {
        generation += 1;
        stopWorkers();
        work.hidden = true;
        count.textContent = '中止しました / Cancelled';
        list.focus();
    });

    list.addEventListener('input', () => {
        if (fileText !== null) {
            fileText = null;  // what is typed replaces the file
            $('file-open').textContent = '';
        }
        convert();
    });
    kind.addEventListener('change', () => { remember(); convert(); });
    exact.addEventListener('change', () => { remember(); convert(); });
    tolerances.forEach((input) => input.addEventListener('input', () => { remember(); convert(); }));

    // ---- files ----
    const controlShare = (bytes) => {
        const n = Math.min(bytes.length, 65536);
        let controls = 0;
        for (let i = 0; i < n; i += 1) {
            const b = bytes[i];
            if (b < 0x20 && b !== 0x09 && b !== 0x0a && b !== 0x0d && b !== 0x0c && b !== 0x1b) controls += 1;
        }
        return n === 0 ? 0 : controls / n;
    };

    // The file's text: UTF-8 with or without its BOM, UTF-16 with its BOM, else Shift_JIS
    // (CP932); nothing for a file that is no text.
    function decode(bytes) {
        if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes);
        if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes);
        if (controlShare(bytes) > 0.01) return null;
        try {
            return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
        } catch (e) { /* not UTF-8 */ }
        try {
            return new TextDecoder('shift_jis', { fatal: true }).decode(bytes);
        } catch (e) { /* nor Shift_JIS */ }
        return new TextDecoder('utf-8').decode(bytes);
    }

    async function open(file) {
        $('file-problem').textContent = '';
        let text = null;
        try {
            text = decode(new Uint8Array(await file.arrayBuffer()));
        } catch (e) {
            $('file-problem').textContent = `「${file.name}」を読めません / Cannot read ${file.name}`;
            return;
        }
        if (text === null) {
            $('file-problem').textContent =
                `「${file.name}」はテキストファイルではありません / ${file.name} is not a text file`;
            return;
        }
        if (text.length > kMostListCharacters) {
            fileText = text;
            list.value = '';
            $('file-open').textContent = `「${file.name}」の ${text.length} 文字を換算しています。` +
                `ここに書くとその一覧に替わります / Converting the ${text.length} characters of ` +
                `${file.name}; what you type here replaces it`;
        } else {
            fileText = null;
            $('file-open').textContent = '';
            list.value = text;
        }
        convert();
    }

    $('file').addEventListener('change', (event) => {
        const file = event.target.files[0];
        if (file) open(file);
        event.target.value = '';
    });
    const zone = $('drop-zone');
    zone.addEventListener('dragover', (event) => {
        event.preventDefault();
        zone.classList.add('dragging');
    });
    zone.addEventListener('dragleave', () => zone.classList.remove('dragging'));
    zone.addEventListener('drop', (event) => {
        event.preventDefault();
        zone.classList.remove('dragging');
        const file = event.dataTransfer.files[0];
        if (file) open(file);
    });

    // ---- out: the clipboard and the downloads ----
    // The whole list's rows in a format, header first, at once; nothing when a tolerance is wrong.
    function rowsAs(format) {
        const out = engine.convertAll(listText(), settings(), format);
        if (out.problem) {
            showToleranceProblem(out.problem);
            return null;
        }
        return out.text;
    }

    // The same for a long list, in a worker with the progress bar: the pieces, or nothing when
    // it was cancelled or a tolerance is wrong.
    function rowsInWorker(format) {
        return new Promise((resolve) => {
            const parts = [];
            const job = generation;
            work.hidden = false;
            progress.value = 0;
            if (saveWorker) saveWorker.terminate();
            const worker = startWorker(listText(), settings(), format, false, (m) => {
                if (job !== generation) {
                    worker.terminate();
                    resolve(null);
                } else if (m.type === 'problem') {
                    showToleranceProblem(m.problem);
                    resolve(null);
                } else if (m.type === 'header' || m.type === 'rows') {
                    parts.push(m.type === 'header' ? m.header : m.rows);
                    if (m.type === 'rows') progress.value = m.done / Math.max(1, m.total);
                } else if (m.type === 'done') {
                    worker.terminate();
                    saveWorker = null;
                    work.hidden = true;
                    resolve(parts);
                }
            });
            saveWorker = worker;
        });
    }

    // The rows as a table for a spreadsheet: every cell text-formatted, so that 7/8 stays 7/8.
    function htmlTable(csv) {
        const records = lines(csv, '\r\n');
        let h = '<meta charset="utf-8"><style>td,th{mso-number-format:"\\@";}</style><table>';
        records.forEach((record, r) => {
            const tag = r === 0 ? 'th' : 'td';
            h += '<tr>' + parseCsvRecord(record).map((v) =>
                `<${tag} style="mso-number-format:'\\@'">${escape(v)}</${tag}>`).join('') + '</tr>';
        });
        return h + '</table>';
    }

    async function copy() {
        if (!engine) return;
        if (listText().length > kWorkerCharacters) {
            notice.textContent = '長い一覧はコピーせず CSV を保存して下さい / A list this long is not ' +
                'copied: save the CSV';
            return;
        }
        const tsv = rowsAs('tsv');
        const csv = rowsAs('csv');
        if (tsv === null || csv === null) return;
        const html = htmlTable(csv);
        // The copy command first: it hands the HTML over as it is, where the clipboard API
        // would strip the cells' text format.
        const put = (event) => {
            event.clipboardData.setData('text/plain', tsv);
            event.clipboardData.setData('text/html', html);
            event.preventDefault();
        };
        document.addEventListener('copy', put, { once: true });
        let done = document.execCommand('copy');
        document.removeEventListener('copy', put);
        if (!done && navigator.clipboard && window.ClipboardItem) {
            try {
                await navigator.clipboard.write([new ClipboardItem({
                    'text/plain': new Blob([tsv], { type: 'text/plain' }),
                    'text/html': new Blob([html], { type: 'text/html' }),
                })]);
                done = true;
            } catch (e) { /* refused */ }
        }
        notice.textContent = done ? '表をコピーしました / Table copied' : 'コピーできません / Cannot copy';
    }

    async function save(format, name, type, bom) {
        if (!engine) return;
        const long = listText().length > kWorkerCharacters;
        const parts = long ? await rowsInWorker(format) : [rowsAs(format)];
        if (parts === null || parts[0] === null) return;
        const url = URL.createObjectURL(new Blob(bom ? ['\ufeff', ...parts] : parts, { type }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 1000);
        notice.textContent = `${name} を保存しました / Saved ${name}`;
    }

    $('copy').addEventListener('click', copy);
    $('save-csv').addEventListener('click', () => save('csv', 'tolvane.csv', 'text/csv;charset=utf-8', true));
    $('save-jsonl').addEventListener('click', () => save('jsonl', 'tolvane.jsonl', 'application/jsonl', false));

    // ---- start ----
    showCounts({ rows: 0, errors: 0 });
    TolvaneEngine.shared(TolvaneModule).then((e) => {
        engine = e;
        $('notation').textContent = e.help();
        document.documentElement.dataset.ready = 'true';
        convert();
    });
})();
