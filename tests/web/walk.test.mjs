// A seeded walk over each converter in the page, as a user makes it: clicks on any visible
// control (disabled ones too), values typed over a box's text, keys to whatever has the focus,
// 実行 and クリア. The same steps are replayed on the desktop window (tests/shell/window_replay),
// and after every step the page must show what the desktop window shows: each control's enabled
// state, visibility, check, text or caption, a box's white or grey, the message, the focus.
// TOLVANE_PAGE: tolvane.html; TOLVANE_WINDOW_REPLAY: the replay program; CHROMIUM: the browser;
// TOLVANE_WALK_SEED and TOLVANE_WALK_STEPS replace the walk's own seed and length.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { launch } from './browser.mjs';

const pageUrl = pathToFileURL(process.env.TOLVANE_PAGE).href;
const replay = process.env.TOLVANE_WINDOW_REPLAY;
const kSteps = Number(process.env.TOLVANE_WALK_STEPS || 250);

let browser;
before(async () => { browser = await launch(); });
after(async () => browser && browser.close());

// A small seeded generator (mulberry32), so that a failing walk can be run again.
function generator(seed) {
    let a = seed >>> 0;
    return (n) => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
    };
}

// Every control of the window: [enabled, visible, checked, text, white], the message, the focus.
const pageState = (page, window) => page.evaluate((name) => {
    const controls = {};
    for (const e of document.querySelectorAll(`#${name} .client [data-name]`)) {
        const frame = e.tagName === 'FIELDSET';
        const inFrame = (frame ? e.parentElement : e).closest('fieldset:disabled') !== null;
        const enabled = frame ? !e.disabled && !inFrame
            : !(e.matches(':disabled') || inFrame || e.getAttribute('aria-disabled') === 'true');
        const box = e.tagName === 'INPUT' && e.type === 'text';
        const choice = e.tagName === 'INPUT' && !box;
        controls[e.dataset.name] = [enabled, e.checkVisibility(), choice && e.checked,
            box ? e.value : (e.tagName === 'LABEL' ? e.textContent : ''),
            !box || !e.classList.contains('grey')];
    }
    return { controls, focus: document.activeElement.dataset.name || '' };
}, window);

async function walk(window, seed, buttons) {
    const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-windows]');
    await page.check(`#frm01 [data-name="${window === 'frm11' ? 'opt01' : 'opt02'}"]`);
    await page.click('#frm01 [data-name="cdm01"]');
    await page.waitForSelector(`#${window}`);
    const pick = generator(seed);
    const good = window === 'frm11' ? ['1.25', '0.01', '.005', '2.5', '1.0045', '0.0005', '3']
        : ['7/8', '1/64', '1/32', '1-3/8', '3/4', '1/128', '2'];
    const bad = ['', 'x', '1..2', '-1', '１．２', '1/0'];
    const text = () => {
        const kind = pick(8);
        if (kind < 5) return good[pick(good.length)];
        if (kind < 7) return bad[pick(bad.length)];
        return Array.from({ length: 1 + pick(4) }, () => '0123456789./-+ a'[pick(16)]).join('');
    };
    const visible = (filter) => page.evaluate(({ name, only }) =>
        [...document.querySelectorAll(`#${name} .client [data-name]`)]
            .filter((e) => e.checkVisibility() && (only === 'box'
                ? e.tagName === 'INPUT' && e.type === 'text' && !e.readOnly && !e.matches(':disabled') &&
                  e.closest('fieldset:disabled') === null
                : ['INPUT', 'BUTTON'].includes(e.tagName)))
            .map((e) => e.dataset.name), { name: window, only: filter });
    const element = (name) => page.locator(`#${window} [data-name="${name}"]`);
    const steps = [];
    const states = [];
    const log = [];
    for (let i = 0; i < kSteps; i += 1) {
        const kind = pick(100);
        let step;
        if (kind < 15) {
            step = ['click', buttons.execute];
        } else if (kind < 17) {
            step = ['click', buttons.clear];
        } else if (kind < 45) {
            const names = (await visible('any')).filter((n) => n !== buttons.help && n !== buttons.exit);
            step = ['click', names[pick(names.length)]];
        } else if (kind < 85) {
            const names = await visible('box');
            step = names.length > 0 ? ['fill', names[pick(names.length)], text()] : ['click', buttons.execute];
        } else {
            const focus = await page.evaluate(() => document.activeElement.dataset.name || '');
            if (focus === buttons.help || focus === buttons.exit || focus === '') continue;
            // Typed text without spaces: the desktop replay types characters, not the Space key.
            step = pick(3) === 0 ? ['type', text().replace(/ /g, '')]
                : ['key', ['Space', 'Tab', 'Backspace'][pick(3)]];
        }
        if (step[0] === 'click') {
            await element(step[1]).click({ force: true, timeout: 2000 });
        } else if (step[0] === 'fill') {
            await element(step[1]).click();
            await page.keyboard.press('Control+A');
            await page.keyboard.type(step[2]);
        } else if (step[0] === 'type') {
            await page.keyboard.type(step[1]);
        } else {
            await page.keyboard.press(step[1]);
        }
        let message = '';
        if (await page.locator('#message[open]').count() > 0) {
            message = `${await page.textContent('#message-title')}\n${await page.textContent('#message-text')}`;
            await page.click('#message-ok');
        }
        steps.push(step);
        states.push({ ...(await pageState(page, window)), message });
    }
    const input = steps.map((s) => s.join('\t')).join('\n') + '\n';
    const desktop = execFileSync(replay, [window], { input, encoding: 'utf8',
        env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: ['pipe', 'pipe', 'ignore'] })
        .trim().split('\n').map((line) => JSON.parse(line));
    assert.equal(desktop.length, steps.length);
    for (let i = 0; i < steps.length; i += 1) {
        log.push(steps[i].join(' '));
        const where = `seed ${seed}, step ${i + 1}; last steps:\n  ${log.slice(-12).join('\n  ')}`;
        assert.deepEqual(states[i].controls, desktop[i].controls, where);
        assert.equal(states[i].message, desktop[i].message, where);
        assert.equal(states[i].focus, desktop[i].focus, where);
    }
    assert.deepEqual(errors, []);
    await context.close();
}

const seed = (own) => Number(process.env.TOLVANE_WALK_SEED || own);

test('the decimal converter: the page shows what the desktop window shows, step by step', () =>
    walk('frm11', seed(1101), { execute: 'cmd11', clear: 'cmd12', help: 'cms13', exit: 'cmd14' }));

test('the fraction converter: the page shows what the desktop window shows, step by step', () =>
    walk('frm21', seed(2101), { execute: 'cmd21', clear: 'cmd22', help: 'cmd23', exit: 'cmd24' }));
