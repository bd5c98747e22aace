// The page's worker: converts a long list a piece at a time, so that the page keeps answering,
// and posts the rows of each piece with how far it has got. The engine's script comes before
// this one in the same blob.
/* global TolvaneEngine, TolvaneModule */
'use strict';

const ready = TolvaneEngine.create(TolvaneModule);
const kPiece = 256 * 1024;  // characters a piece

// Where a piece ends: after a line end when one is near, never inside a surrogate pair.
function pieceEnd(text, at) {
    const end = Math.min(text.length, at + kPiece);
    if (end === text.length) return end;
    const lf = text.lastIndexOf('\n', end - 1);
    if (lf >= at) return lf + 1;
    const code = text.charCodeAt(end - 1);
    return code >= 0xd800 && code <= 0xdbff ? end - 1 : end;
}

// The same in a file's bytes: after a LF when one is near.
function byteEnd(bytes, at) {
    const end = Math.min(bytes.length, at + kPiece);
    if (end === bytes.length) return end;
    const lf = bytes.lastIndexOf(10, end - 1);
    return lf >= at ? lf + 1 : end;
}

// Where each line of the text starts (the lines split at LF would give).
function lineStarts(text) {
    let count = 1;
    for (let lf = text.indexOf('\n'); lf >= 0; lf = text.indexOf('\n', lf + 1)) count += 1;
    const starts = new Uint32Array(count);
    for (let i = 1, lf = text.indexOf('\n'); lf >= 0; lf = text.indexOf('\n', lf + 1)) starts[i++] = lf + 1;
    return starts;
}

// {text, settings, format, drawings, most, starts, source}: the rows in `format`, header first, and with
// `drawings` the values as a drawing writes them; each piece's kinds of lines besides. Past
// `most` rows the pieces bring their kinds alone. With `starts`, the end brings where each line
// starts. `source` ({name, encoding}) is the file the text came from; `utf8`, its bytes as the
// module read them, are converted in the text's place, so that what did not decode stays so.
// With format 'xlsx', the whole text's workbook instead: {type: 'xlsx', bytes} or {error}.
self.onmessage = async (event) => {
    // {open: a file's bytes, name}: the file read for the page to open it, its bytes given back.
    if (event.data.open) {
        const { open, name } = event.data;
        const got = (await ready).openFile(open, name);
        const moved = got.read.utf8 ? [open.buffer, got.read.utf8.buffer] : [open.buffer];
        self.postMessage({ type: 'opened', ...got, bytes: open }, moved);
        return;
    }
    const { text, settings, format, drawings, most = Infinity, starts = false, source = null, utf8 = null } = event.data;
    const input = utf8 || text;
    const end = utf8 ? byteEnd : pieceEnd;
    const engine = await ready;
    engine.source(source && source.name, source && source.encoding);
    const started = engine.start(settings, format === 'xlsx' ? 'csv' : format, drawings);
    if (started.problem) {
        self.postMessage({ type: 'problem', problem: started.problem });
        return;
    }
    if (format === 'xlsx') {
        const book = engine.xlsx(input);
        self.postMessage({ type: 'xlsx', ...book }, book.bytes ? [book.bytes.buffer] : []);
        return;
    }
    self.postMessage({ type: 'header', header: started.header });
    let at = 0;
    let sent = 0;
    do {
        const to = end(input, at);
        const out = engine.feed(input.slice(at, to), to === input.length);
        at = to;
        const rows = sent < most;
        sent = engine.counts().rows;
        self.postMessage({ type: 'rows', rows: rows ? out.rows : '', drawings: rows ? out.drawings : '',
                           kinds: out.kinds, done: at, total: input.length }, [out.kinds.buffer]);
    } while (at < input.length);
    const done = { type: 'done', counts: engine.counts() };
    if (starts) done.starts = lineStarts(text);
    self.postMessage(done, starts ? [done.starts.buffer] : []);
};
