// The page: reads the title block and the list, has the engine convert them, and shows the rows
// the engine gives. The rows, their columns and every text in them come from the module.
/* global TolvaneEngine, TolvaneModule, TolvaneWords, TolvaneEditor, parseCsvRecord */
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const { word } = TolvaneWords;
    // The list's editor: what is typed or pasted in it converts the lines that it changed.
    const list = TolvaneEditor.create($('list-editor'),
        { id: 'list', tabindex: '0', 'aria-labelledby': 'list-label', 'aria-describedby': 'list-hint' }, (change) => {
            typedOver();
            if (fileText !== null) {
                fileText = null;  // what is typed replaces the file
                $('file-open').textContent = '';
                model = null;
            }
            edited(change);
        });
    $('list-label').addEventListener('click', () => list.focus());
    // Scripts and the tests read and set the list through its element as through a text box's:
    // `value` (set as a paste sets it: an edit of the whole) and setSelectionRange.
    Object.defineProperty(list.dom, 'value', { get: list.text, set: list.paste });
    list.dom.setSelectionRange = list.select;
    const kind = $('kind');
    const exact = $('exact');
    const table = $('results');
    const count = $('count');
    const notice = $('notice');
    const work = $('work');
    const progress = $('progress');
    const tolerances = [1, 2, 3, 4].map((n) => $(`general-decimal-${n}`)).concat($('general-fraction'));

    // A list (or the part of it that an edit changed) longer than this goes to the worker; a
    // shorter one converts at once.
    const kWorkerCharacters = 400000;
    // A file longer than this stays out of the list's editor: its text is kept once, not twice.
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

    // ---- the list's lines and what each gave ----
    // The list as lines (split at LF, as the module's line reader reads them: an array, or for
    // a long file their starts in its text, which the worker finds), a kind byte a line from
    // the module (kRow, kError, kSets), and from the kinds: which line each row comes from, and
    // the lines that change the tolerances. An edit converts again the lines it changed, and
    // every line after a setting line that it changed.
    const { kRow, kError, kSets } = TolvaneEngine;
    let model = null;     // {lines, kinds, rowLine, setting, rows, errors, settings}
    let startedFor = null;  // the settings that the engine's conversion was started with

    function useKinds(lines, kinds, s) {
        let rows = 0;
        let errors = 0;
        const setting = [];
        for (let i = 0; i < kinds.length; i += 1) {
            const k = kinds[i];
            rows += k & kRow;
            if (k & kError) errors += 1;
            if (k & kSets) setting.push(i);
        }
        const rowLine = new Uint32Array(rows);
        for (let i = 0, r = 0; i < kinds.length; i += 1) if (kinds[i] & kRow) rowLine[r++] = i;
        model = { lines, kinds, rowLine, setting, rows, errors, settings: s };
    }

    // The lines of a text by where each starts in it, as split would give them.
    function linesAt(text, starts) {
        const at = (i) => text.slice(starts[i], i + 1 < starts.length ? starts[i + 1] - 1 : text.length);
        return { length: starts.length, at };
    }

    // The kinds of a whole text's lines, one for each of `count` lines: the line after a last
    // LF, which the reader does not read, gives nothing.
    function allKinds(kinds, count) {
        if (kinds.length === count) return kinds;
        const all = new Uint8Array(count);
        all.set(kinds.subarray(0, count));
        return all;
    }

    // The lines before line `at` that change the tolerances, each ended by a LF.
    function settingsBefore(at) {
        let text = '';
        for (const i of model.setting) {
            if (i >= at) break;
            text += model.lines.at(i) + '\n';
        }
        return text;
    }

    // The engine's conversion started with the settings `s` (a copy or a download starts others).
    function ensureStarted(s) {
        if (startedFor === s) return true;
        const started = engine.start(s, 'csv', true);
        startedFor = started.problem ? null : s;
        return !started.problem;
    }

    // Lines `from` to `to` (not included) of `lines` converted with what comes before them in
    // the model; null when there are too many to convert at once.
    function convertLines(lines, from, to) {
        if (sheet !== null) return sheetRecords(from, to);
        let block = fileBlock(lines, from, to);
        if (block === null) {
            block = '';
            for (let i = from; i < to; i += 1) block += lines.at(i) + '\n';
        }
        if (block.length > kWorkerCharacters || !ensureStarted(model.settings)) return null;
        return engine.convertLines(settingsBefore(from), block, from + 1);
    }

    // ---- rows to markup ----
    const kEscapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };
    const escape = (s) => s.replace(/[&<>"]/g, (c) => kEscapes[c]);

    let columns = [];       // the CSV header's names
    let headerText = '';
    let at = {};            // column name -> index

    function useHeader(header) {
        if (header === headerText) return;
        headerText = header;
        columns = parseCsvRecord(header.replace(/\r\n$/, ''));
        at = {};
        columns.forEach((name, i) => { at[name] = i; });
    }

    // A method opens its explanation on demand (explainOnDemand).
    const methodMarkup = (method) => (method === '' ? ''
        : `<button type="button" class="method" aria-expanded="false">${escape(method)}</button>`);

    // One row: the line, the input, and either the values as a drawing writes them with the
    // method, or the error; each CSV field besides in a cell of its own, hidden where the row
    // shows it in its drawing form.
    function rowMarkup(record, drawing) {
        const f = parseCsvRecord(record);
        const field = (name) => (at[name] === undefined ? '' : f[at[name]]);
        const error = field('error') !== '';
        // In exact arithmetic, a row that the windows give otherwise carries the mark.
        const differs = field('window_differs') === 'true'
            ? ` <span class="differs" title="${escape(word('differs'))}">≠窓</span>` : '';
        const [mm, raw] = drawing.split('\t');
        let h = `<tr data-line="${escape(field('line'))}" class="${error ? 'error' : 'ok'}">` +
            `<th scope="row" data-field="line">${escape(field('line'))}</th>` +
            sheetCells(f, 0, 1) + `<td data-field="input">${escape(field('input'))}</td>`;
        h += error
            ? `<td data-field="error" colspan="3" title="${escape(field('error'))}">${escape(field('error'))}${differs}</td>`
            : `<td class="mm">${escape(mm || '')}${differs}</td><td data-field="method">${methodMarkup(field('method'))}</td>` +
              `<td class="raw">${escape(raw || '')}</td>`;
        h += sheetCells(f, 1, Infinity);
        columns.forEach((name, i) => {
            if (name === 'line' || name === 'input' || name === (error ? 'error' : 'method')) return;
            if (sheetOrder.includes(i)) return;
            h += `<td data-field="${escape(name)}" hidden>${escape(f[i] === undefined ? '' : f[i])}</td>`;
        });
        return h + '</tr>';
    }

    function markup(out) {
        const records = sheet === null ? lines(out.rows, '\r\n') : csvRecords(out.rows);
        const drawings = lines(out.drawings, '\n');
        let h = '';
        for (let i = 0; i < records.length; i += 1) h += rowMarkup(records[i], drawings[i]);
        return h;
    }

    // ---- the table ----
    // Up to kWindowRows rows the table holds every row; past it, only the rows in view and a
    // few about them (windowed), converted when they come into view, in a frame of its own
    // height: each row is as high as the first.
    const kWindowRows = 5000;
    const kAround = 20;
    const frame = table.parentElement;
    const body = table.tBodies[0];
    let windowed = false;
    let rowHeight = 0;
    let found = null;  // the rows that the search finds (all when null), in order
    let viewRows = [0, 0];  // the shown rows that the windowed table holds, from and to
    let query = '';

    const shownCount = () => (found === null ? model.rows : found.length);

    function showCounts() {
        const counts = model || { rows: 0, errors: 0 };
        let text = word('counts', counts);
        if (found !== null) text += word('found', { found: found.length });
        count.textContent = text;
    }

    function setWindowed(on) {
        if (on === windowed) return;
        windowed = on;
        frame.classList.toggle('windowed', on);
        body.replaceChildren();
        body.style.paddingTop = '';
        body.style.paddingBottom = '';
        frame.scrollTop = 0;
    }

    // The rows in view from the model: each run of them converted at once.
    function renderView() {
        if (!model || !windowed) return;
        const total = shownCount();
        const h = rowHeight || 36;
        const top = Math.max(0, frame.scrollTop - table.tHead.offsetHeight);
        const first = Math.max(0, Math.min(total, Math.floor(top / h) - kAround));
        const last = Math.min(total, first + Math.ceil(frame.clientHeight / h) + 2 * kAround);
        let html = '';
        for (let k = first; k < last;) {
            // A run: shown rows whose lines lie close together.
            const row = (j) => (found === null ? j : found[j]);
            let end = k + 1;
            while (end < last && model.rowLine[row(end)] - model.rowLine[row(end - 1)] < 64) end += 1;
            const from = model.rowLine[row(k)];
            const out = convertLines(model.lines, from, model.rowLine[row(end - 1)] + 1);
            if (out === null) return;
            const records = sheet === null ? lines(out.rows, '\r\n') : csvRecords(out.rows);
            const drawings = lines(out.drawings, '\n');
            // The run's rows in order, of which the search may show some.
            const base = row(k);
            for (let j = k; j < end; j += 1) html += rowMarkup(records[row(j) - base], drawings[row(j) - base]);
            k = end;
        }
        viewRows = [first, last];
        body.style.paddingTop = `${first * h}px`;
        body.style.paddingBottom = `${(total - last) * h}px`;
        body.innerHTML = html;
        markMissing();
        const measured = body.rows.length ? body.rows[0].getBoundingClientRect().height : 0;
        if (measured > 0 && Math.abs(measured - rowHeight) > 0.5) {
            rowHeight = measured;
            renderView();
        }
    }
    let viewPending = false;
    const viewSoon = () => {
        if (viewPending) return;
        viewPending = true;
        requestAnimationFrame(() => { viewPending = false; renderView(); });
    };
    frame.addEventListener('scroll', viewSoon);
    window.addEventListener('resize', () => { rowHeight = 0; viewSoon(); });

    // Shows every row of the model: `out` holds them (a conversion of the whole list) when it
    // is at hand; a windowed table converts what comes into view.
    function showModel(out) {
        found = null;
        search();
        if (model.rows > kWindowRows) {
            setWindowed(true);
            renderView();
        } else {
            setWindowed(false);
            if (!out) out = convertLines(model.lines, 0, model.lines.length);
            body.innerHTML = out ? markup(out) : '';
        }
        showCounts();
        markMissing();
        work.hidden = true;
        performance.mark('tolvane-table-done');
    }

    function clearTable() {
        setWindowed(false);
        body.replaceChildren();
        model = null;
        showCounts();
    }

    // The first row that a general tolerance not given yet leaves an error, when it is drawn,
    // says so: the module's kind bits from kMissingShift on name the tolerance.
    const kMissingBoxes = [null, '.x', '.xx', '.xxx', '.xxxx'];
    const missingOf = (k) => k >> TolvaneEngine.kMissingShift;
    function markMissing() {
        const marked = body.querySelector('[data-missing]');
        if (marked) marked.removeAttribute('data-missing');
        if (!model) return;
        let line = -1;
        for (let i = 0; i < model.kinds.length && line < 0; i += 1) if (missingOf(model.kinds[i])) line = i;
        const cell = line < 0 ? null : body.querySelector(`tr[data-line="${line + 1}"] [data-field="error"]`);
        if (!cell) return;
        const missing = missingOf(model.kinds[line]);
        const box = missing === 5 ? word('missingFraction')
            : missing === 6 ? word('missingDecimal') : kMissingBoxes[missing];
        cell.dataset.missing = word('missing', { box });
    }

    // A method's button shows, under it, what the method and the row's 又は mean.
    let explained = 0;
    function explainOnDemand(event) {
        const button = event.target.closest('button.method');
        if (!button) return;
        const open = button.getAttribute('aria-expanded') !== 'true';
        const shown = button.nextElementSibling;
        if (shown) shown.remove();
        button.removeAttribute('aria-controls');
        button.setAttribute('aria-expanded', String(open));
        if (!open) return;
        const line = document.createElement('span');
        line.className = 'explain';
        line.id = `explain-${explained += 1}`;
        line.textContent = TolvaneWords.explain(button.textContent,
            button.closest('tr').querySelector('td.mm').textContent);
        button.after(line);
        button.setAttribute('aria-controls', line.id);
    }
    body.addEventListener('click', explainOnDemand);

    function showToleranceProblem(problem) {
        tolerances.forEach((input, i) => {
            input.setAttribute('aria-invalid', problem && problem.input === i ? 'true' : 'false');
        });
        $('tolerance-problem').textContent = problem ? problem.message : '';
    }

    // Printing puts every row on the sheet: a windowed table draws them all until then.
    window.addEventListener('beforeprint', () => {
        if (!windowed || !model) return;
        let h = '';
        for (let from = 0; from < model.lines.length; from += 10000) {
            const out = convertLines(model.lines, from, Math.min(model.lines.length, from + 10000));
            if (out) h += markup(out);
        }
        body.style.paddingTop = '';
        body.style.paddingBottom = '';
        body.innerHTML = h;
    });
    window.addEventListener('afterprint', renderView);

    // ---- the search: rows whose input holds the text typed ----
    const searchBox = $('search');
    function search() {
        query = searchBox.value;
        if (!model || query === '') {
            found = null;
        } else {
            const hits = [];
            for (let r = 0; r < model.rows; r += 1) if (model.lines.at(model.rowLine[r]).includes(query)) hits.push(r);
            found = Uint32Array.from(hits);
        }
        if (!windowed) {
            const show = found === null ? null : new Set(found);
            [...body.rows].forEach((tr, r) => { tr.hidden = show !== null && !show.has(r); });
        }
    }
    searchBox.addEventListener('input', () => {
        if (!model) return;
        search();
        if (windowed) {
            frame.scrollTop = 0;
            renderView();
        }
        showCounts();
    });

    // ---- converting ----
    let generation = 0;  // a newer conversion stops the rendering of an older one
    let engine = null;
    let tableWorker = null;
    let saveWorker = null;
    let fileText = null;  // a long file's text, kept out of the list's editor

    const listText = () => (fileText === null ? list.text() : fileText);

    // The lines of a text whose every line is ended by `end`, without their ends.
    function lines(text, end) {
        const all = text.split(end);
        all.pop();
        return all;
    }

    // The workers' script, made once from the page's own: the engine, then the worker's part.
    let workerUrl = null;
    function workerScript() {
        if (workerUrl === null) {
            const source = $('engine').textContent + '\n' + $('worker-source').textContent;
            workerUrl = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        }
        return workerUrl;
    }

    // Converts in a worker made from the page itself; `on` gets the worker's messages. A worker
    // waits ready, its module compiled, for the next conversion.
    let spareWorker = null;
    const readyWorker = () => {
        if (spareWorker === null) spareWorker = new Worker(workerScript());
    };
    function startWorker(message, on, transfer = []) {
        readyWorker();
        const worker = spareWorker;
        spareWorker = null;
        setTimeout(readyWorker, 0);
        worker.onmessage = (event) => on(event.data);
        worker.postMessage(message, transfer);
        return worker;
    }

    function stopWorkers() {
        for (const worker of [tableWorker, saveWorker]) if (worker) worker.terminate();
        tableWorker = null;
        saveWorker = null;
    }

    // A long list in the worker, with the progress bar: its kinds of lines, and its rows while
    // the table could hold them all; the starts of its lines too when `all` is null.
    function convertInWorker(text, all, s) {
        const job = generation;
        work.hidden = false;
        progress.value = 0;
        count.textContent = word('convertingNow');
        const kinds = [];
        let rows = '';
        let drawings = '';
        let held = 0;
        const message = { text, settings: s, format: 'csv', drawings: true, most: kWindowRows + 1, starts: all === null,
            source: fileSource, utf8: fileUtf8() };
        tableWorker = startWorker(message, (m) => {
            if (job !== generation) return;
            if (m.type === 'rows') {
                kinds.push(m.kinds);
                if (held <= kWindowRows) {
                    rows += m.rows;
                    drawings += m.drawings;
                    for (const k of m.kinds) held += k & kRow;
                }
                progress.value = m.done / Math.max(1, m.total);
            } else if (m.type === 'done') {
                tableWorker.terminate();
                tableWorker = null;
                const joined = new Uint8Array(kinds.reduce((n, k) => n + k.length, 0));
                kinds.reduce((n, k) => { joined.set(k, n); return n + k.length; }, 0);
                const lines = all || linesAt(text, m.starts);
                useKinds(lines, allKinds(joined, lines.length), s);
                showModel(model.rows <= kWindowRows ? { rows, drawings } : null);
            }
        });
    }

    // The whole list converted again: for new settings, a new file, or an edit too long to
    // convert at once.
    function convert() {
        generation += 1;
        performance.mark('tolvane-convert');
        if (!engine) return;  // converts once the module is ready
        const s = settings();
        const text = listText();
        showToleranceProblem(null);
        stopWorkers();
        notice.textContent = '';
        const kept = model;
        model = null;
        const started = engine.start(s, 'csv', true);
        startedFor = started.problem ? null : s;
        if (started.problem) {
            // The table stays as the last tolerances gave it; the box says what is wrong.
            showToleranceProblem(started.problem);
            model = kept;
            if (!model) clearTable();
            return;
        }
        if (sheet !== null) {
            convertSheet(s);
            return;
        }
        useHeader(started.header);
        // A file too long for the editor is never edited: its lines stay in its text.
        const all = fileText === null ? text.split('\n') : null;
        if (text.length > kWorkerCharacters) {
            convertInWorker(text, all, s);
            return;
        }
        if (fileBytes !== null) fileBytes.lines = all;
        const out = engine.feed(fileBytes === null ? text : fileBytes.utf8, true);
        useKinds(all, allKinds(out.kinds, all.length), s);
        showModel(out);
    }

    // An edit of the list, {from, oldTo, lines}: the old lines from..oldTo became `lines`. The
    // lines that it changed converted again, and their rows alone redrawn (a setting line
    // changed converts the lines after it again too).
    function edited(change) {
        if (!model || tableWorker || fileText !== null) {
            convert();
            return;
        }
        generation += 1;
        performance.mark('tolvane-convert');
        notice.textContent = '';
        const old = model.lines;
        const now = old.slice(0, change.from).concat(change.lines, old.slice(change.oldTo));
        // The lines of the change that stayed as they were, at its start and its end.
        let from = change.from;
        let oldTo = change.oldTo;
        let nowTo = from + change.lines.length;
        while (from < oldTo && from < nowTo && old[from] === now[from]) from += 1;
        while (oldTo > from && nowTo > from && old[oldTo - 1] === now[nowTo - 1]) {
            oldTo -= 1;
            nowTo -= 1;
        }
        const { kinds } = model;
        for (let i = from; i < oldTo; i += 1) {
            if (kinds[i] & kSets) {
                oldTo = old.length;
                nowTo = now.length;
                break;
            }
        }
        let out = convertLines(now, from, nowTo);
        if (out && nowTo < now.length && out.kinds.some((k) => k & kSets)) {
            oldTo = old.length;
            nowTo = now.length;
            out = convertLines(now, from, nowTo);
        }
        if (out === null) {
            convert();
            return;
        }
        let rowFrom = 0;
        for (let i = 0; i < from; i += 1) rowFrom += kinds[i] & kRow;
        let rowsGone = 0;
        for (let i = from; i < oldTo; i += 1) rowsGone += kinds[i] & kRow;
        const joined = new Uint8Array(kinds.length - (oldTo - from) + out.kinds.length);
        joined.set(kinds.subarray(0, from));
        joined.set(out.kinds, from);
        joined.set(kinds.subarray(oldTo), from + out.kinds.length);
        const wasWindowed = windowed;
        useKinds(now, joined, model.settings);
        let added = 0;
        for (const k of out.kinds) added += k & kRow;
        if (model.rows > kWindowRows) {
            // The rows in view stay when the edit changed none of them and moved none.
            const inPlace = wasWindowed && query === '' && added === rowsGone && nowTo - from === oldTo - from;
            const outOfView = rowFrom + added <= viewRows[0] || rowFrom >= viewRows[1];
            if (!inPlace || !outOfView) {
                search();
                setWindowed(true);
                renderView();
            }
        } else if (wasWindowed) {
            showModel(null);
            return;
        } else {
            // The rows that the edit changed in place of the old ones; the rows after them
            // renumbered when lines came or went.
            const rows = body.rows;
            if (rowsGone > 0) {
                const range = document.createRange();
                range.setStartBefore(rows[rowFrom]);
                range.setEndAfter(rows[rowFrom + rowsGone - 1]);
                range.deleteContents();
            }
            const h = markup(out);
            if (rowFrom < rows.length) rows[rowFrom].insertAdjacentHTML('beforebegin', h);
            else body.insertAdjacentHTML('beforeend', h);
            if (nowTo - from !== oldTo - from) {
                for (let r = rowFrom + added; r < rows.length; r += 1) {
                    const line = String(model.rowLine[r] + 1);
                    rows[r].dataset.line = line;
                    rows[r].cells[0].textContent = line;
                }
            }
            if (query !== '') search();
        }
        showCounts();
        markMissing();
        performance.mark('tolvane-table-done');
    }

    $('cancel').addEventListener('click', () => {
        generation += 1;
        stopWorkers();
        work.hidden = true;
        model = null;
        count.textContent = word('cancelled');
        list.focus();
    });

    kind.addEventListener('change', () => { remember(); convert(); });
    exact.addEventListener('change', () => { remember(); convert(); });
    tolerances.forEach((input) => input.addEventListener('input', () => { remember(); convert(); }));

    // ---- files and sheets: read by the module as tolvane-convert reads them ----
    // A header cell that names the dimension column, trimmed.
    const kDimensionNames = ['寸法', 'dimension', 'dim', 'size'];
    const kColumnStore = 'tolvane.sheetColumns';
    // Past this a file is read in a worker: the page would wait for it.
    const kWorkerReadBytes = 2 * 1024 * 1024;

    let fileSource = null;  // {name, encoding}: the file that the list came from, whose name each row carries
    let fileBytes = null;   // {utf8, lines, starts}: the file's lines as the module read them, while unedited
    let openedText = null;  // the list as the file gave it: anything else was typed
    let sheet = null;       // {name, bytes, fields, index, column}: the sheet open, by its dimension column
    let sheetOrder = [];    // the CSV fields shown of a sheet's rows: the part number first, then the rest
    const listHead = table.tHead.innerHTML;

    // The file's bytes as the module read them while the list is the file's, unedited; else null.
    const fileUtf8 = () => (fileBytes === null ? null : fileBytes.utf8);

    // Lines `from` to `to` of the file as bytes, each ended by a LF; null when `lines` are not
    // the file's.
    function fileBlock(lines, from, to) {
        if (fileBytes === null || lines !== fileBytes.lines) return null;
        const { utf8 } = fileBytes;
        if (fileBytes.starts === null) {
            const starts = [0];
            for (let i = utf8.indexOf(10); i >= 0; i = utf8.indexOf(10, i + 1)) starts.push(i + 1);
            fileBytes.starts = starts;
        }
        const { starts } = fileBytes;
        const block = utf8.subarray(starts[from], to < starts.length ? starts[to] : utf8.length);
        if (block.length === 0 || block[block.length - 1] === 10) return block;
        const ended = new Uint8Array(block.length + 1);
        ended.set(block);
        ended[block.length] = 10;
        return ended;
    }

    // The CSV records of a sheet's rows, whose passed fields may hold line breaks in quotes.
    function csvRecords(text) {
        const records = [];
        let start = 0;
        let quoted = false;
        for (let i = 0; i < text.length; i += 1) {
            const c = text.charCodeAt(i);
            if (c === 34) {
                quoted = !quoted;
            } else if (c === 13 && !quoted && text.charCodeAt(i + 1) === 10) {
                records.push(text.slice(start, i));
                start = i + 2;
                i += 1;
            }
        }
        return records;
    }

    // Records `from` to `to` of the sheet's rows, as convertLines gives a list's lines: the
    // sheet was converted whole.
    function sheetRecords(from, to) {
        const { records, drawings } = sheet.rows;
        return { rows: records.slice(from, to).map((r) => r + '\r\n').join(''),
            drawings: drawings.slice(from, to).map((d) => d + '\n').join(''), kinds: model.kinds.slice(from, to) };
    }

    // A sheet's fields in a row: those of sheetOrder from `from` to `to`.
    function sheetCells(f, from, to) {
        return sheetOrder.slice(from, to).map((i) => `<td data-field="${escape(columns[i])}" ` +
            `data-label="${escape(columns[i])}">${escape(f[i] === undefined ? '' : f[i])}</td>`).join('');
    }

    // The sheet's columns from the rows' header: the fields passed through come before `line`.
    function useSheetColumns() {
        const passed = columns.slice(0, at.line).map((_, i) => i).filter((i) => i !== sheet.index);
        sheetOrder = passed;
        const th = (text) => `<th scope="col">${escape(text)}</th>`;
        const named = (key) => `<th scope="col">${escape(word(key))}</th>`;
        table.tHead.innerHTML = `<tr>${named('columnRecord')}` +
            (passed.length ? th(columns[passed[0]]) : '') +
            `<th scope="col">${escape(columns[sheet.index] || '')} (${escape(word('columnInput'))})</th>` +
            named('columnMm') + named('columnMethod') + named('columnRaw') +
            passed.slice(1).map((i) => th(columns[i])).join('') + '</tr>';
        const field = 'minmax(6rem, 16fr)';
        const columnsOf = ['4.5rem', ...passed.slice(0, 1).map(() => field), 'minmax(6rem, 18fr)', 'minmax(7rem, 22fr)',
            'minmax(7rem, 24fr)', 'minmax(7rem, 22fr)', ...passed.slice(1).map(() => field)];
        table.style.setProperty('--sheet-columns', columnsOf.join(' '));
        table.classList.add('sheet');
    }

    // The sheet's rows as tolvane-convert --column gives them, once the column is chosen.
    function convertSheet(s) {
        $('file-problem').textContent = '';
        if (sheet.column === '') {
            clearTable();
            count.textContent = word('chooseColumn');
            return;
        }
        const out = engine.convertSheet(sheet.bytes, sheet.name, sheet.column);
        if (out.problem) {
            clearTable();
            $('file-problem').textContent = out.problem;
            return;
        }
        useHeader(out.header);
        useSheetColumns();
        const records = csvRecords(out.rows);
        sheet.rows = { records, drawings: lines(out.drawings, '\n') };
        useKinds(records.map((record) => parseCsvRecord(record)[at.input]), out.kinds, s);
        showModel(out);
    }

    function leaveSheet() {
        if (sheet === null) return;
        sheet = null;
        sheetOrder = [];
        $('sheet').hidden = true;
        table.tHead.innerHTML = listHead;
        TolvaneWords.apply();
        table.classList.remove('sheet');
        fileSource = null;
        if (engine) engine.source(null);
    }

    // Typing in the list: a sheet closes, and the file's lines are typed text from now on.
    function typedOver() {
        if (sheet !== null) {
            leaveSheet();
            model = null;
        }
        fileBytes = null;
        if (list.empty() && fileSource !== null) {
            fileSource = null;
            engine.source(null);
        }
    }

    const isTyped = () => {
        if (sheet !== null) return false;
        const text = list.text();
        return text.trim() !== '' && text !== openedText;
    };

    // Asks before a file replaces a typed list: true to replace.
    function askReplace(name) {
        const dialog = $('replace');
        $('replace-text').textContent = word('replaceText', { name });
        return new Promise((resolve) => {
            const done = (yes) => {
                dialog.close();
                resolve(yes);
            };
            $('replace-yes').onclick = () => done(true);
            $('replace-no').onclick = () => done(false);
            dialog.oncancel = (event) => {
                event.preventDefault();
                done(false);
            };
            dialog.showModal();
        });
    }

    // The column that tolvane-convert --column is given for the header's field: its text, or the
    // column's letters where the text is empty or an earlier field has it.
    function columnFor(fields, index) {
        const text = fields[index].trim();
        if (text !== '' && fields.findIndex((f) => f.trim() === text) === index) return text;
        let letters = '';
        for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) letters = String.fromCharCode(65 + ((n - 1) % 26)) + letters;
        return letters;
    }

    function rememberedColumns() {
        try {
            return JSON.parse(localStorage.getItem(kColumnStore) || '{}') || {};
        } catch (e) {
            return {};
        }
    }

    function openSheet(name, bytes, fields) {
        const column = $('sheet-column');
        const key = JSON.stringify(fields);
        const remembered = rememberedColumns()[key];
        let index = typeof remembered === 'number' && remembered < fields.length ? remembered : -1;
        if (index < 0) index = fields.findIndex((f) => kDimensionNames.includes(f.trim().toLowerCase()));
        column.replaceChildren();
        if (index < 0) column.add(new Option(word('chooseColumn'), ''));
        fields.forEach((f, i) => column.add(new Option(f.trim() || word('columnLetters', { letters: columnFor(fields, i) }), String(i))));
        column.value = index < 0 ? '' : String(index);
        sheet = { name, bytes, fields, key, index, column: index < 0 ? '' : columnFor(fields, index) };
        fileBytes = null;
        fileText = null;
        openedText = null;
        fileSource = null;
        list.set('');
        $('file-open').textContent = '';
        $('sheet-name').textContent = word('fileSheet', { name });
        $('sheet-header').textContent = word('sheetHeader', { fields: fields.join(' | ') });
        $('sheet').hidden = false;
        convert();
        column.focus();
    }

    $('sheet-column').addEventListener('change', (event) => {
        if (sheet === null) return;
        const index = event.target.value === '' ? -1 : Number(event.target.value);
        sheet.index = index;
        sheet.column = index < 0 ? '' : columnFor(sheet.fields, index);
        if (index >= 0) {
            const all = rememberedColumns();
            delete all[sheet.key];
            all[sheet.key] = index;
            const keys = Object.keys(all);
            for (const k of keys.slice(0, Math.max(0, keys.length - 50))) delete all[k];
            try { localStorage.setItem(kColumnStore, JSON.stringify(all)); } catch (e) { /* none */ }
        }
        convert();
    });

    function openList(name, read) {
        leaveSheet();
        const text = new TextDecoder().decode(read.utf8);
        fileSource = { name, encoding: read.encoding };
        engine.source(name, read.encoding);
        if (text.length > kMostListCharacters) {
            fileText = text;
            openedText = null;
            list.set('');
            $('file-open').textContent = word('longFile', { name, count: text.length });
        } else {
            fileText = null;
            $('file-open').textContent = '';
            list.set(text);
            openedText = list.text();
        }
        // A long list converts in the worker, from these bytes too.
        fileBytes = { utf8: read.utf8, lines: null, starts: null };
        convert();
        if (read.utf8.length === 0) notice.textContent = word('fileEmpty', { name });
    }

    // A file opened: a sheet by its name or its first line, else a list; what is no text, or
    // cannot be read so, is refused and the list stays.
    async function open(file) {
        $('file-problem').textContent = '';
        let bytes;
        try {
            bytes = new Uint8Array(await file.arrayBuffer());
        } catch (e) {
            $('file-problem').textContent = word('cannotRead', { name: file.name });
            return;
        }
        if (!engine) return;
        if (isTyped() && !(await askReplace(file.name))) return;
        // A file of megabytes is read in a worker, so that the page keeps answering.
        const opened = bytes.length <= kWorkerReadBytes ? engine.openFile(bytes, file.name)
            : await new Promise((resolve) => {
                const worker = startWorker({ open: bytes, name: file.name }, (m) => {
                    worker.terminate();
                    resolve(m);
                }, [bytes.buffer]);
            });
        const { read, header } = opened;
        if (opened.bytes) bytes = opened.bytes;
        if (read.problem) {
            $('file-problem').textContent = read.problem;
            return;
        }
        if (header !== null) {
            if (header.problem) {
                $('file-problem').textContent = header.problem;
                return;
            }
            if (header.fields !== null && header.fields.length > 0) {
                openSheet(file.name, bytes, header.fields);
                return;
            }
        }
        openList(file.name, read);
    }

    // The download's name: the file's with -mm, or tolvane.
    function downloadName(extension) {
        const name = sheet !== null ? sheet.name : fileSource !== null ? fileSource.name : '';
        if (name === '') return `tolvane.${extension}`;
        const dot = name.lastIndexOf('.');
        return `${dot > 0 ? name.slice(0, dot) : name}-mm.${extension}`;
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
        const out = sheet !== null ? engine.convertSheetAll(sheet.bytes, sheet.name, sheet.column, settings(), format)
            : engine.convertAll(fileBytes === null ? listText() : fileBytes.utf8, settings(), format);
        startedFor = null;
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
            const message = { text: listText(), settings: settings(), format, drawings: false, source: fileSource,
                utf8: fileUtf8() };
            const worker = startWorker(message, (m) => {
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

    // ---- the copy, the workbook and the downloads' names: safe in a spreadsheet ----
    function offer(blob, name) {
        const url = URL.createObjectURL(blob);
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 1000);
        notice.textContent = word('saved', { name });
    }

    // The table as the screen shows it, for the copy: the header's words, then for every row
    // that the search shows its line, input, converted value as drawn, method and unconverted
    // value (an error row: its error in the third column); null when a tolerance is wrong.
    function shownTable() {
        let records;
        let drawings;
        if (sheet !== null) {
            // A sheet's rows as converted for the table: its fields as the table places them.
            if (!sheet.rows) return null;
            ({ records, drawings } = sheet.rows);
        } else {
            const started = engine.start(settings(), 'csv', true);
            startedFor = null;
            if (started.problem) {
                showToleranceProblem(started.problem);
                return null;
            }
            useHeader(started.header);
            const out = engine.feed(listText(), true);
            records = lines(out.rows, '\r\n');
            drawings = lines(out.drawings, '\n');
        }
        const show = found === null ? null : new Set(found);
        const rows = [];
        records.forEach((record, r) => {
            if (show !== null && !show.has(r)) return;
            const f = parseCsvRecord(record);
            const field = (name) => (at[name] === undefined ? '' : f[at[name]]);
            const fields = sheetOrder.map((i) => (f[i] === undefined ? '' : f[i]));
            const [mm, raw] = drawings[r].split('\t');
            const values = field('error') !== ''
                ? [field('error'), '', '']
                : [mm, field('method'), raw];
            rows.push([field('line'), ...fields.slice(0, 1), field('input'), ...values, ...fields.slice(1)]);
        });
        return { header: [...table.tHead.rows[0].cells].map((cell) => cell.textContent.trim()), rows };
    }

    // The table as HTML for a spreadsheet: the line numbers number cells, every other cell a
    // text cell, the values as drawn among them, so that 7/8, 12/25, 1.230, 31.240 and
    // =HYPERLINK(…) stay as written. Excel reads mso-number-format, LibreOffice sdnum (it
    // takes the text format from it, not a number's decimals).
    function spreadsheetHtml({ header, rows }) {
        const text = (tag, v) => `<${tag} sdnum="1041;0;@" style="mso-number-format:'\\@'">${escape(v)}</${tag}>`;
        const number = (v) => `<td sdval="${v}" sdnum="1041;0;0" style="mso-number-format:'0'">${v}</td>`;
        const row = (cells) => `<tr>${cells.join('')}</tr>`;
        return '<meta charset="utf-8"><table>' + row(header.map((v) => text('th', v))) +
            rows.map(([line, ...rest]) => row([number(line), ...rest.map((v) => text('td', v))])).join('') +
            '</table>';
    }

    // The same as text: tab-separated lines, a tab or line break (CR LF too) in a cell a blank.
    const tabSeparated = ({ header, rows }) => [header, ...rows]
        .map((values) => values.map((v) => v.replace(/\r\n|[\t\r\n]/g, ' ')).join('\t') + '\n').join('');

    async function copy() {
        if (!engine) return;
        if (listText().length > kWorkerCharacters) {
            notice.textContent = word('longCopy');
            return;
        }
        const shown = shownTable();
        if (shown === null) return;
        const tsv = tabSeparated(shown);
        const html = spreadsheetHtml(shown);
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
        notice.textContent = word(done ? 'copied' : 'cannotCopy');
    }

    // A long list's workbook, written in a worker: {bytes} or {error}, or null when it was
    // cancelled or a tolerance is wrong.
    function workbookInWorker() {
        return new Promise((resolve) => {
            const job = generation;
            work.hidden = false;
            progress.removeAttribute('value');  // no pieces to count: under way
            if (saveWorker) saveWorker.terminate();
            const message = { text: listText(), settings: settings(), format: 'xlsx', drawings: false, source: fileSource,
                utf8: fileUtf8() };
            const worker = startWorker(message, (m) => {
                worker.terminate();
                saveWorker = null;
                work.hidden = true;
                if (m.type === 'problem') showToleranceProblem(m.problem);
                resolve(job === generation && m.type === 'xlsx' ? m : null);
            });
            saveWorker = worker;
        });
    }

    // The whole list's rows as the batch converter's workbook.
    async function saveWorkbook() {
        if (!engine) return;
        let out;
        if (listText().length > kWorkerCharacters) {
            out = await workbookInWorker();
            if (out === null) return;
        } else {
            const started = engine.start(settings(), 'csv', false);
            startedFor = null;
            if (started.problem) {
                showToleranceProblem(started.problem);
                return;
            }
            out = sheet !== null ? engine.xlsxSheet(sheet.bytes, sheet.name, sheet.column) : engine.xlsx(fileUtf8() || listText());
        }
        if (out.error !== undefined) {
            notice.textContent = `${word('cannotXlsx')}: ${out.error}`;
            return;
        }
        offer(new Blob([out.bytes], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }),
              downloadName('xlsx'));
    }

    async function save(format, name, type, bom) {
        if (!engine) return;
        const long = listText().length > kWorkerCharacters;
        const parts = long ? await rowsInWorker(format) : [rowsAs(format)];
        if (parts === null || parts[0] === null) return;
        offer(new Blob(bom ? ['\ufeff', ...parts] : parts, { type }), name);
    }

    $('notation-button').addEventListener('click', () => {
        const shown = $('notation').hidden;
        $('notation').hidden = !shown;
        $('notation-button').setAttribute('aria-expanded', String(shown));
    });

    $('copy').addEventListener('click', copy);
    $('save-csv').addEventListener('click', () => save('csv', downloadName('csv'), 'text/csv;charset=utf-8', true));
    $('save-xlsx').addEventListener('click', saveWorkbook);
    $('save-jsonl').addEventListener('click', () => save('jsonl', downloadName('jsonl'), 'application/jsonl', false));

    // ---- the page's words in the other language: the counts and the rows drawn again ----
    TolvaneWords.onChange(() => {
        if (sheet !== null && model) useSheetColumns();
        if (model && !tableWorker) showModel(null);
        else if (!tableWorker) showCounts();
    });

    // ---- start ----
    showCounts();
    TolvaneEngine.shared(TolvaneModule).then((e) => {
        engine = e;
        $('notation').textContent = e.help();
        document.documentElement.dataset.ready = 'true';
        convert();
        readyWorker();
    });
})();
