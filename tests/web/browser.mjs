// The page's tests' browser: Debian's Chromium (or CHROMIUM), headless through playwright-core,
// and a page's errors and requests watched.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export function launch() {
    const executablePath = process.env.CHROMIUM ||
        execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    return chromium.launch({
        executablePath,
        // The closed network refuses Chromium's own background connections.
        args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run'],
    });
}

// The page's script errors, as they come; every address the page asks for goes into `requests`.
export function watch(page, requests) {
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('request', (r) => requests.push(r.url()));
    return errors;
}
