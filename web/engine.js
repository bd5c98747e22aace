// The module's entry points as JavaScript functions: text in, rows out. The page, its worker
// and the node tests use it alike; every rule is in the module, none here.
/* global TolvaneModule */
'use strict';

class TolvaneEngine {
    // What a line gave: the bits of its kind.
    static get kRow() { return 1; }
    static get kError() { return 2; }
    static get kSets() { return 4; }
    // Above them, an error row's general tolerance not given: 1 to 4 the slots .x to .xxxx, 5
    // the fraction's, 6 any slot (none given).
    static get kMissingShift() { return 3; }

    // `module` is an instance of the compiled batch library.
    constructor(module) {
        this.m = module;
        this.encoder = new TextEncoder();
        this.decoder = new TextDecoder();
    }

    static create(factory) {
        return factory().then((m) => new TolvaneEngine(m));
    }

    // The page's one engine, which both its views use.
    static shared(factory) {
        if (!TolvaneEngine.one) TolvaneEngine.one = TolvaneEngine.create(factory);
        return TolvaneEngine.one;
    }

    bytes(pointer, size) {
        return this.decoder.decode(this.m.HEAPU8.subarray(pointer, pointer + size));
    }

    // Calls `use(pointer, size)` with the UTF-8 bytes of the text (a string or a Uint8Array) in
    // the module's memory.
    withBytes(text, use) {
        const bytes = typeof text === 'string' ? this.encoder.encode(text) : text;
        const pointer = this.m._tolvane_alloc(bytes.length);
        try {
            this.m.HEAPU8.set(bytes, pointer);
            return use(pointer, bytes.length);
        } finally {
            this.m._tolvane_free(pointer);
        }
    }

    help() {
        return this.bytes(this.m._tolvane_help(), this.m._tolvane_help_size());
    }

    rows() {
        return this.bytes(this.m._tolvane_rows(), this.m._tolvane_rows_size());
    }

    drawings() {
        return this.bytes(this.m._tolvane_drawings(), this.m._tolvane_drawings_size());
    }

    // Starts a conversion. `settings`: {kind: 'auto'|'decimal'|'fraction', tolerances: five
    // texts (.x … .xxxx, fraction), exact: true for exact arithmetic}; `format`: 'csv', 'jsonl'
    // or 'tsv'. Gives {header} or {problem: {input, message}} for a tolerance that is wrong.
    start(settings, format, drawings) {
        const kind = { auto: 0, decimal: 1, fraction: 2 }[settings.kind || 'auto'];
        const formatNumber = { csv: 0, jsonl: 1, tsv: 2 }[format];
        const inputs = settings.tolerances.map((t) => (t || '').replace(/\0/g, '')).join('\0') + '\0';
        const wrong = this.withBytes(inputs, (p, n) =>
            this.m._tolvane_start(kind, formatNumber, p, n, drawings ? 1 : 0, settings.exact ? 1 : 0));
        if (wrong >= 0) return { problem: { input: wrong, message: this.rows() } };
        return { header: this.rows() };
    }

    // A byte a line, as the module gives it: kRow, kError and kSets bits.
    kinds() {
        const p = this.m._tolvane_kinds();
        return this.m.HEAPU8.slice(p, p + this.m._tolvane_kinds_size());
    }

    // The rows of the lines that the piece ends (every line when `last`), and their kinds.
    feed(piece, last) {
        this.withBytes(piece, (p, n) => this.m._tolvane_convert(p, n, last ? 1 : 0));
        return { rows: this.rows(), drawings: this.drawings(), kinds: this.kinds() };
    }

    // The lines of `block` (each ended by a LF) converted again apart, as the lines numbered
    // from `first` on, after the setting lines `settings` (each ended by a LF: the lines before
    // the block whose kind has kSets). Texts as strings or UTF-8 bytes; gives what feed gives.
    convertLines(settings, block, first) {
        const utf8 = (t) => (typeof t === 'string' ? this.encoder.encode(t) : t);
        const s = utf8(settings);
        const b = utf8(block);
        const both = new Uint8Array(s.length + b.length);
        both.set(s);
        both.set(b, s.length);
        this.withBytes(both, (p) => this.m._tolvane_convert_lines(p, s.length, p + s.length, b.length, first));
        return { rows: this.rows(), drawings: this.drawings(), kinds: this.kinds() };
    }

    counts() {
        return { rows: this.m._tolvane_row_count(), errors: this.m._tolvane_error_count() };
    }

    // ---- the windows: every answer is the module's JSON ----

    json(pointer) {
        return JSON.parse(this.bytes(pointer, this.m._tolvane_json_size()));
    }

    withName(name, use) {
        return this.withBytes(`${name}\0`, (p) => use(p));
    }

    // The window's table: its controls in Tab order and what they do.
    window(name) {
        return this.withName(name, (p) => this.json(this.m._tolvane_window(p)));
    }

    // The writes of a choice (its number, as the window's offers give it) in a converter.
    choose(name, choice) {
        return this.withName(name, (p) => this.json(this.m._tolvane_choose(p, choice)));
    }

    clearPanels(name) {
        return this.withName(name, (p) => this.json(this.m._tolvane_clear_panels(p)));
    }

    // A converter's Execute on its controls' values ({name: text, or true for an option or
    // check box that is on}): {message} or {writes}.
    execute(name, values) {
        const pairs = Object.entries(values).map(([k, v]) =>
            `${k}\0${v === true ? '1' : String(v).replace(/\0/g, '')}\0`).join('');
        return this.withName(name, (n) => this.withBytes(pairs, (p, size) =>
            this.json(this.m._tolvane_execute(n, p, size))));
    }

    // The main window's 実行 and クリア.
    mainExecute(decimal, fraction) {
        return this.json(this.m._tolvane_main_execute(decimal ? 1 : 0, fraction ? 1 : 0));
    }

    mainClear() {
        return this.json(this.m._tolvane_main_clear());
    }

    // ---- workbooks: written and read by the converter's own code ----

    answerBytes() {
        const p = this.m._tolvane_bytes();
        return this.m.HEAPU8.slice(p, p + this.m._tolvane_bytes_size());
    }

    // The whole text's rows as tolvane-convert --format xlsx writes them, with the settings of
    // the last start: {bytes} of the workbook, or {error}.
    xlsx(text) {
        const written = this.withBytes(text, (p, n) => this.m._tolvane_xlsx(p, n));
        const bytes = this.answerBytes();
        return written ? { bytes } : { error: this.decoder.decode(bytes) };
    }

    // A workbook's sheet (its name or number from 1; the first when empty) as the converter
    // reads it: {sheet, rows: [{row, cells, dates}]}, each cell the text the spreadsheet shows,
    // `dates` the places of the cells holding a date; or {error}.
    workbookSheet(bytes, sheet = '') {
        const name = this.encoder.encode(sheet);
        this.withBytes(bytes, (p, n) => this.withBytes(name, (q, k) =>
            this.m._tolvane_workbook_sheet(p, n, q, k)));
        return JSON.parse(this.decoder.decode(this.answerBytes()));
    }

    // The whole text in one format, header first: what tolvane-convert writes for it.
    convertAll(text, settings, format) {
        const started = this.start(settings, format, false);
        if (started.problem) return started;
        return { text: started.header + this.feed(text, true).rows, counts: this.counts() };
    }
}

// One CSV record (RFC 4180, as the module writes it: no line break inside a field) as fields.
function parseCsvRecord(record) {
    const fields = [];
    let i = 0;
    for (;;) {
        let field = '';
        if (record[i] === '"') {
            for (i += 1; i < record.length; i += 1) {
                if (record[i] === '"') {
                    if (record[i + 1] !== '"') break;
                    i += 1;
                }
                field += record[i];
            }
            i += 1;
        } else {
            const comma = record.indexOf(',', i);
            const end = comma < 0 ? record.length : comma;
            field = record.slice(i, end);
            i = end;
        }
        fields.push(field);
        if (i >= record.length) return fields;
        i += 1;  // the comma
    }
}

if (typeof module !== 'undefined') module.exports = { TolvaneEngine, parseCsvRecord };
