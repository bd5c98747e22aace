// Puts the page together as one HTML file: the markup with its style, the compiled module and
// the scripts inline, and a Content-Security-Policy that lets in exactly those and nothing from
// any network.
// Usage: node assemble.mjs OUT PAGE.html STYLE.css MODULE.js ENGINE.js WORKER.js PAGE.js
//        WINDOWS.js WINDOWS.css WORDS.js
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [out, page, style, module, engine, worker, script, windows, windowsStyle, words] =
    process.argv.slice(2);
const read = (file) => readFileSync(file, 'utf8');
const parts = {
    STYLE: `${read(style)}\n${read(windowsStyle)}`,
    // The module would fetch its embedded wasm from a data: address, which the policy refuses
    // (no connection at all); with `fetch` hidden from it, it decodes the embedded copy itself.
    ENGINE: `var TolvaneModule = (function () {\nvar fetch;\n${read(module)}\nreturn TolvaneModule;\n})();\n${read(engine)}`,
    WORKER: read(worker),
    WORDS: read(words),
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
    `script-src ${hash(parts.ENGINE)} ${hash(parts.WORDS)} ${hash(parts.WINDOWS)} ${hash(parts.PAGE)} 'wasm-unsafe-eval'`,
    `style-src ${hash(parts.STYLE)}`,
    'worker-src blob:',
    "base-uri 'none'",
    "form-action 'none'",
].join('; ');
let html = read(page);
// Replaced by a function: the parts' own "$" characters stay as they are.
html = html.replace('@CSP@', () => csp);
for (const [name, text] of Object.entries(parts)) html = html.replace(`@${name}@`, () => text);
writeFileSync(out, html);
