// Puts the page together as one HTML file: the markup with its style, the compiled module and
// the scripts inline, and a Content-Security-Policy that lets in exactly those and nothing from
// any network.
// Usage: node assemble.mjs OUT PAGE.html STYLE.css MODULE.js ENGINE.js WORKER.js PAGE.js
//        WINDOWS.js WINDOWS.css WORDS.js EDITOR.js [LICENCE.txt...]
// The licences are those of the libraries compiled into the module, each file named after its
// library; the editor's libraries bring their own.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { buildSync } from 'esbuild';

const [out, page, style, module, engine, worker, script, windows, windowsStyle, words, editor, ...licences] =
    process.argv.slice(2);
const read = (file) => readFileSync(file, 'utf8');

// The module's wasm, embedded by emscripten as base64, goes into the page gzipped (less than
// half its size): the browser's own DecompressionStream unpacks it, once for the page and once
// for each worker, and the module is handed the bytes (wasmBinary) in place of its own copy.
const kEmbedded = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/;
const moduleText = read(module);
const embedded = moduleText.match(kEmbedded);
if (!embedded) {
    console.error('assemble: the module holds no embedded wasm');
    process.exit(1);
}
const packed = gzipSync(Buffer.from(embedded[1], 'base64'), { level: 9 }).toString('base64');
const moduleWithout = moduleText.replace(embedded[0], () => 'data:application/octet-stream;base64,');
const unpacking = `var packed = "${packed}";
var binary = null;
return function (options) {
    if (binary === null) {
        var bytes = Uint8Array.from(atob(packed), function (c) { return c.charCodeAt(0); });
        binary = new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    }
    return binary.then(function (wasm) { return TolvaneModule(Object.assign({}, options, { wasmBinary: wasm })); });
};`;
// The list's editor with the libraries it uses, in one script that leaves TolvaneEditor.
const built = buildSync({
    entryPoints: [editor], bundle: true, format: 'iife', globalName: 'TolvaneEditor', minify: true,
    target: 'es2020', write: false, metafile: true,
});
const editorBundle = built.outputFiles[0].text;

// The licences of the code the page holds: the module's libraries', then those of each package
// whose code went into the editor's script (its package.json's folder holds its LICENSE).
const packages = new Map();
for (const input of Object.keys(built.metafile.inputs)) {
    for (let dir = dirname(input); dir !== dirname(dir) && !dir.endsWith('node_modules'); dir = dirname(dir)) {
        if (!existsSync(join(dir, 'package.json'))) continue;
        const { name, version } = JSON.parse(read(join(dir, 'package.json')));
        if (existsSync(join(dir, 'LICENSE'))) packages.set(name, { version, licence: read(join(dir, 'LICENSE')) });
        break;
    }
}
const notices = [
    ...licences.map((file) => [basename(file, '.txt'), read(file)]),
    ...[...packages].sort().map(([name, { version, licence }]) => [`${name} ${version}`, licence]),
];
if (notices.length < licences.length + 1) {
    console.error('assemble: the editor brings no licence');
    process.exit(1);
}
const notice = 'The page holds code of these libraries, under their licences:\n\n' +
    notices.map(([name, text]) => `== ${name} ==\n${text.trim()}\n`).join('\n');
if (/-->|--!>|<!--/.test(notice)) {
    console.error('assemble: a licence holds text that would end its comment early');
    process.exit(1);
}
const parts = {
    STYLE: `${read(style)}\n${read(windowsStyle)}`,
    // The module would fetch its wasm from a data: address, which the policy refuses (no
    // connection at all); with `fetch` hidden from it, it takes the bytes it is given.
    ENGINE: `var TolvaneModule = (function () {\nvar fetch;\n${moduleWithout}\n${unpacking}\n})();\n${read(engine)}`,
    WORKER: read(worker),
    WORDS: read(words),
    EDITOR: editorBundle,
    PAGE: read(script),
    WINDOWS: read(windows),
};
for (const [name, text] of Object.entries(parts)) {
    const end = name === 'STYLE' ? /<\/style/i : /<\/script|<!--/i;
    if (end.test(text)) {
        console.error(`assemble: ${name} holds text that would end its element early`);
        process.exit(1);
    }
}
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const csp = [
    "default-src 'none'",
    `script-src ${hash(parts.ENGINE)} ${hash(parts.WORDS)} ${hash(parts.EDITOR)} ${hash(parts.WINDOWS)} ${hash(parts.PAGE)} 'wasm-unsafe-eval'`,
    `style-src ${hash(parts.STYLE)}`,
    'worker-src blob:',
    "base-uri 'none'",
    "form-action 'none'",
].join('; ');
let html = read(page);
// Replaced by a function: the parts' own "$" characters stay as they are.
html = html.replace('@CSP@', () => csp);
html = html.replace(/^(<!doctype html>\n)/i, (doctype) => `${doctype}<!--\n${notice}-->\n`);
if (!html.includes(notice)) {
    console.error('assemble: the page has no doctype line to put the licences after');
    process.exit(1);
}
for (const [name, text] of Object.entries(parts)) html = html.replace(`@${name}@`, () => text);
writeFileSync(out, html);
