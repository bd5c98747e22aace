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

    // ---- files, read as tolvane-convert reads them ----

    static get kEncodings() { return ['auto', 'UTF-8', 'CP932', 'UTF-16LE', 'UTF-16BE']; }

    // The UTF-8 of the last answer, as bytes (a byte that does not decode stays the marker).
    rowBytes() {
        const p = this.m._tolvane_rows();
        return this.m.HEAPU8.slice(p, p + this.m._tolvane_rows_size());
    }

    // Calls `use` with the pointers and sizes of the texts (strings or Uint8Arrays) in the
    // module's memory, in order: use(p1, n1, p2, n2, ...).
    withAll(texts, use, done = []) {
        if (texts.length === 0) return use(...done);
        return this.withBytes(texts[0], (p, n) => this.withAll(texts.slice(1), use, [...done, p, n]));
    }

    // A file's bytes read as tolvane-convert --encoding auto reads them: {encoding, utf8} (its
    // lines, each ended by a LF but maybe the last), {workbook: true}, or {problem}.
    read(bytes, name) {
        const got = this.withAll([bytes, name], (p, size, q, nameSize) => this.m._tolvane_read(p, size, q, nameSize));
        if (got === -2) return { workbook: true };
        if (got < 0) return { problem: this.rows() };
        return { encoding: got, utf8: this.rowBytes() };
    }

    // The file that the rows come from from now on (its name into each row's file column), as
    // read in `encoding` (read's number); none for a typed list.
    source(name, encoding) {
        this.withBytes(name || '', (p, size) => this.m._tolvane_source(p, size, name ? encoding : -1));
    }

    // The first record of a sheet: {fields}; {fields: null} for a file whose name does not say
    // it is a sheet and whose first line does not look like one; or {problem}.
    sheetHeader(bytes, name) {
        const got = this.withAll([bytes, name], (p, size, q, nameSize) =>
            this.m._tolvane_sheet_header(p, size, q, nameSize));
        if (got < 0) return { problem: this.rows() };
        if (got === 0) return { fields: null };
        const fields = this.rows().split('\0');
        fields.pop();
        return { fields };
    }

    // What a page needs to open a file: {read} as read gives it, and {header} as sheetHeader
    // gives it for a file with text (null otherwise).
    openFile(bytes, name) {
        const read = this.read(bytes, name);
        const text = !read.problem && (read.workbook || read.utf8.length > 0);
        return { read, header: text ? this.sheetHeader(bytes, name) : null };
    }

    // A sheet converted as tolvane-convert --column COLUMN converts it, after start: {header,
    // rows, drawings, kinds} or {problem}.
    convertSheet(bytes, name, column) {
        const failed = this.withAll([bytes, name, column], (p, size, q, nameSize, r, columnSize) =>
            this.m._tolvane_convert_sheet(p, size, q, nameSize, r, columnSize));
        if (failed) return { problem: this.rows() };
        const header = this.bytes(this.m._tolvane_header(), this.m._tolvane_header_size());
        return { header, rows: this.rows(), drawings: this.drawings(), kinds: this.kinds() };
    }

    // The whole sheet in one format, header first: what tolvane-convert -i NAME --column COLUMN
    // writes for it.
    convertSheetAll(bytes, name, column, settings, format) {
        const started = this.start(settings, format, false);
        if (started.problem) return started;
        const out = this.convertSheet(bytes, name, column);
        if (out.problem) return out;
        return { text: out.header + out.rows, counts: this.counts() };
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

    // A sheet's rows, its fields passed through, as the workbook tolvane-convert --column COLUMN
    // --format xlsx writes for the file `name` of the bytes, with the last start's settings:
    // {bytes} or {error}.
    xlsxSheet(bytes, name, column) {
        const n = this.encoder.encode(name);
        const c = this.encoder.encode(column);
        const written = this.withBytes(bytes, (p, k) => this.withBytes(n, (q, l) =>
            this.withBytes(c, (r, m) => this.m._tolvane_xlsx_sheet(p, k, q, l, r, m))));
        const out = this.answerBytes();
        return written ? { bytes: out } : { error: this.decoder.decode(out) };
    }

    // The whole text in one format, header first: what tolvane-convert writes for it.
    convertAll(text, settings, format) {
        const started = this.start(settings, format, false);
        if (started.problem) return started;
        return { text: started.header + this.feed(text, true).rows, counts: this.counts() };
    }
}

// One CSV record (RFC 4180, as the module writes it: a line break only in a quoted field) as fields.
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
