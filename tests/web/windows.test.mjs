// The page's windows in headless Chromium, opened from file://, through the contract the README
// gives: each window the element whose id is its name, each control the element in it whose
// data-name is its name, the message the <dialog id="message">. The keyboard alone converts one
// dimension in each converter; axe-core finds nothing in either scheme in any window; the help
// texts are the program's own. TOLVANE_PAGE: tolvane.html; CHROMIUM: the browser (else chromium
// on PATH); TOLVANE_WINDOW_PICTURES: a folder for the README's pictures of the converters.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch, watch } from './browser.mjs';

const require = createRequire(import.meta.url);
const pageUrl = pathToFileURL(process.env.TOLVANE_PAGE).href;
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const helpFolder = fileURLToPath(new URL('../../resources/help/', import.meta.url));

let browser;
const requests = [];
before(async () => { browser = await launch(); });
after(async () => browser && browser.close());

async function open({ colorScheme = 'light', ...options } = {}) {
    const context = await browser.newContext({ colorScheme, viewport: { width: 1100, height: 800 },
        ...options });
    const page = await context.newPage();
    const errors = watch(page, requests);
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready][data-windows]', { timeout: 5000 });
    return { page, context, errors };
}

const control = (page, window, name) => page.locator(`#${window} [data-name="${name}"]`);
const focused = (page) => page.evaluate(() => document.activeElement.dataset.name ||
    document.activeElement.id);

async function tabTo(page, name) {
    for (let i = 0; i < 80; i += 1) {
        if (await focused(page) === name) return;
        await page.keyboard.press('Tab');
    }
    assert.fail(`Tab never reaches ${name}`);
}

// The shown message, and OK pressed.
async function message(page) {
    await page.waitForSelector('#message[open]');
    const shown = await page.evaluate(() => ({
        modal: document.getElementById('message').matches(':modal'),
        role: document.getElementById('message').getAttribute('role'),
        title: document.getElementById('message-title').textContent,
        text: document.getElementById('message-text').textContent,
        icon: document.getElementById('message').dataset.icon,
    }));
    await page.click('#message-ok');
    return shown;
}

async function openConverter(page, option) {
    await control(page, 'frm01', option).check();
    await control(page, 'frm01', 'cdm01').click();
}

// The fraction window's panels as the user reads them: each shown row's caption and text.
const fractionPanels = (page) => page.evaluate(() => ['ans', 'tra'].map((panel) => {
    const shown = [];
    for (let row = 1; row <= 8; row += 1) {
        const label = document.querySelector(`#frm21 [data-name="lbl_${panel}${20 + row}"]`);
        if (!label || !label.checkVisibility()) continue;
        const box = document.querySelector(`#frm21 [data-name="txt_${panel}${20 + row}"]`);
        shown.push(label.textContent + (box ? box.value : ''));
    }
    return shown.join(' | ');
}).join(' || '));

test('the page opens on the main window; its 実行 without a kind gives the one message', async () => {
    const { page, context, errors } = await open();
    assert.ok(await page.locator('#frm01').isVisible());
    assert.ok(await page.locator('#list-view').isHidden());
    assert.equal(await focused(page), 'cdm01');
    await page.keyboard.press('Enter');
    assert.deepEqual(await message(page), { modal: true, role: 'alertdialog', title: '選択：',
        text: '何れかの換算種別を選択して下さい。', icon: 'information' });
    assert.equal(await focused(page), 'cdm01');
    // クリア turns the kind off again, and 実行 opens nothing.
    await control(page, 'frm01', 'opt02').check();
    await control(page, 'frm01', 'cmd02').click();
    assert.equal(await control(page, 'frm01', 'opt02').isChecked(), false);
    assert.deepEqual(errors, []);
    await context.close();
});

test('the decimal converter by the keyboard alone: 1.25 ±.xx converted, 終了 back', async () => {
    const { page, context } = await open();
    await tabTo(page, 'opt01');
    await page.keyboard.press('Space');
    await tabTo(page, 'cdm01');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#frm11');
    assert.equal(await focused(page), 'opt_dt11');
    await page.keyboard.press('Space');  // 標準寸法
    // Each option is a stop of the Tab order, as on the desktop.
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'opt_dt12');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'opt_tt11');
    await page.keyboard.press('Space');  // 一般公差
    await tabTo(page, 'txt_dim11');
    await page.keyboard.type('1.25');
    await tabTo(page, 'opt_tg11');
    await page.keyboard.press('ArrowDown');  // .xx
    assert.equal(await control(page, 'frm11', 'opt_tg12').isChecked(), true);
    await tabTo(page, 'txt_tg12');
    await page.keyboard.type('0.01');
    await tabTo(page, 'cmd11');
    await page.keyboard.press('Enter');
    assert.equal(await control(page, 'frm11', 'txt_out1_11').inputValue(), '31.75');
    assert.equal(await control(page, 'frm11', 'lbl_out1_13').textContent(), '±公差値 ：');
    assert.equal(await control(page, 'frm11', 'txt_out1_13').inputValue(), '0.25');
    assert.equal(await control(page, 'frm11', 'txt_out1_15').inputValue(), '3桁目を4捨5入し2桁表示');
    assert.equal(await control(page, 'frm11', 'txt_out2_11').inputValue(), '31.75');
    assert.ok(await control(page, 'frm11', 'lbl_out1_12').isHidden());
    // The box's accessible name is its label's caption without the colon.
    assert.equal(await control(page, 'frm11', 'txt_out1_13').getAttribute('aria-label'), '±公差値');
    // Every edit of an input box clears both panels.
    await page.keyboard.press('Shift+Tab');
    await tabTo(page, 'txt_dim11');
    await page.keyboard.press('End');
    await page.keyboard.type('0');
    assert.equal(await page.locator('#frm11 [data-name="fra_out1"]').evaluate((f) => f.disabled), true);
    assert.ok(await control(page, 'frm11', 'txt_out1_11').isHidden());
    await tabTo(page, 'cmd14');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#frm11').count(), 0);
    assert.ok(await page.locator('#frm01').isVisible());
    await context.close();
});

test('the fraction converter by the keyboard alone: 7/8 ±1/64 with both limits', async () => {
    const { page, context } = await open();
    await tabTo(page, 'opt01');
    await page.keyboard.press('ArrowDown');  // 分数表示寸法の変換
    await tabTo(page, 'cdm01');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#frm21');
    await page.keyboard.press('Space');  // 標準寸法
    await tabTo(page, 'opt_tt21');
    await page.keyboard.press('ArrowDown');  // onto 指定公差, which it chooses
    assert.equal(await control(page, 'frm21', 'opt_tt22').isChecked(), true);
    await tabTo(page, 'txt_dim21');
    await page.keyboard.type('7/8');
    await tabTo(page, 'opt_ts21');
    await page.keyboard.press('Space');  // ±公差入力
    await tabTo(page, 'txt_ts23');
    await page.keyboard.type('1/64');
    await tabTo(page, 'cmd21');
    await page.keyboard.press('Enter');
    const value = (name) => control(page, 'frm21', name).inputValue();
    assert.equal(await value('txt_ans21'), '22.23');
    assert.equal(await control(page, 'frm21', 'lbl_ans23').textContent(), '±公差 ：');
    assert.equal(await value('txt_ans23'), '0.4');
    assert.ok(await control(page, 'frm21', 'lbl_ans25').isVisible());
    assert.equal(await value('txt_ans26'), '22.62');
    assert.equal(await value('txt_ans27'), '21.83');
    // The four "±" slots are named by their place.
    assert.equal(await control(page, 'frm21', 'opt_tg23').getAttribute('aria-label'), '一般公差 3');
    await context.close();
});

// Execute's one message for a case of each converter, with the focus back on 実行.
const kMessages = [
    { window: 'frm11', steps: [], title: '選択：', text: '「寸法タイプ」を選択して下さい。' },
    { window: 'frm11', steps: ['opt_dt11'], title: '選択：', text: '「公差タイプ」を選択して下さい。' },
    // MAX/MIN without a dimension: the dimension is checked first; two lines.
    { window: 'frm11', steps: ['opt_dt11', 'opt_tt13'], title: '入力：',
      text: '寸法値の入力が正しくありません。\n正しい数値を入力して下さい。' },
    { window: 'frm21', steps: [], title: '選択 ：', text: '寸法タイプの選択をして下さい。' },
    { window: 'frm21', steps: ['opt_dt21', 'opt_tt22', ['txt_dim21', '7/8']], title: '選択 ：',
      text: '指定公差の入力タイプを選択して下さい。' },
];

test('Execute gives the one message of the case; the panels stay cleared', async () => {
    const { page, context } = await open();
    for (const c of kMessages) {
        await openConverter(page, c.window === 'frm11' ? 'opt01' : 'opt02');
        for (const step of c.steps) {
            if (Array.isArray(step)) await control(page, c.window, step[0]).fill(step[1]);
            else await control(page, c.window, step).check();
        }
        const execute = c.window === 'frm11' ? 'cmd11' : 'cmd21';
        await control(page, c.window, execute).click();
        const shown = await message(page);
        assert.equal(shown.title, c.title, JSON.stringify(c));
        assert.equal(shown.text, c.text, JSON.stringify(c));
        assert.equal(await focused(page), execute);
        await control(page, c.window, c.window === 'frm11' ? 'cmd14' : 'cmd24').click();
    }
    await context.close();
});

test('the states of the groups as the desktop window sets them', async () => {
    const { page, context } = await open();
    await openConverter(page, 'opt01');
    const disabled = (name) => control(page, 'frm11', name).evaluate((e) => e.matches(':disabled') ||
        e.closest('fieldset:disabled') !== null || e.getAttribute('aria-disabled') === 'true');
    const white = (name) => control(page, 'frm11', name).evaluate((e) =>
        getComputedStyle(e).backgroundColor === 'rgb(255, 255, 255)');
    // Opening: every group but the dimension types disabled, the memo hidden.
    assert.equal(await disabled('opt_tt11'), true);
    assert.equal(await disabled('txt_dim11'), true);
    assert.equal(await white('txt_dim11'), false);
    assert.ok(await control(page, 'frm11', 'lbl_12').isHidden());
    // 上下限界寸法: both limit boxes white, the captions changed, the memo shown.
    await control(page, 'frm11', 'opt_dt12').check();
    assert.equal(await control(page, 'frm11', 'lbl_dim11').textContent(), '上限値 ：');
    assert.equal(await white('txt_dim11'), true);
    assert.equal(await white('txt_dim12'), true);
    assert.ok(await control(page, 'frm11', 'lbl_12').isVisible());
    // 指定公差 with ±: the ± box alone takes input.
    await control(page, 'frm11', 'opt_dt11').check();
    await control(page, 'frm11', 'opt_tt12').check();
    assert.equal(await white('txt_ts11'), true);
    await control(page, 'frm11', 'chk_syn11').check();
    assert.equal(await white('txt_syn11'), true);
    assert.equal(await white('txt_ts11'), false);
    assert.equal(await disabled('lbl_ts11'), true);
    assert.equal(await disabled('chk_one11'), true);
    await context.close();
});

test('the help and version windows: the program\'s texts, 閉じる and OK back', async () => {
    const { page, context } = await open();
    await openConverter(page, 'opt01');
    await control(page, 'frm11', 'cms13').click();
    const stored = readFileSync(join(helpFolder, 'frm12.txt'), 'utf8').replace(/\r\n/g, '\n');
    assert.equal(await control(page, 'frm12', 'txth11').inputValue(), stored);
    await control(page, 'frm12', 'cmdh12').click();
    assert.ok(await page.locator('#frm11').isVisible());
    assert.equal(await focused(page), 'cms13');
    await control(page, 'frm11', 'cmd14').click();
    // The help menu: 換算基準と免責, and the version window.
    await control(page, 'frm01', 'men02').click();
    await control(page, 'frm01', 'men021').click();
    const basis = readFileSync(join(helpFolder, 'frm02.txt'), 'utf8').replace(/\r\n/g, '\n');
    assert.equal(await control(page, 'frm02', 'Text1').inputValue(), basis);
    await control(page, 'frm02', 'cdmh01').click();
    await control(page, 'frm01', 'men02').click();
    await control(page, 'frm01', 'man029').click();
    assert.equal(await control(page, 'frm04', 'Label4').textContent(), '： Version 0.0.3');
    await control(page, 'frm04', 'cmdv01').click();
    assert.ok(await page.locator('#frm01').isVisible());
    await context.close();
});

test('the view last used is remembered', async () => {
    const { page, context } = await open();
    await page.click('#view-list');
    assert.ok(await page.locator('#list-view').isVisible());
    await page.reload();
    await page.waitForSelector('html[data-ready][data-windows]');
    assert.ok(await page.locator('#list-view').isVisible());
    assert.ok(await page.locator('#windows-view').isHidden());
    await page.click('#view-windows');
    await page.reload();
    await page.waitForSelector('html[data-ready][data-windows]');
    assert.ok(await page.locator('#frm01').isVisible());
    await context.close();
});

// The decimal window test's own table of what clears the panels, read from its source with the
// paths that give its results, run on the page.
test('what clears the panels: the desktop test\'s table, on the page', async () => {
    const source = readFileSync(new URL('../decimal/test_decimal_window.cpp', import.meta.url), 'utf8');
    const setups = {};
    for (const [, name, body] of source.matchAll(/void convert(\w+)\(\) \{([^}]*)\}/g))
        setups[name.toLowerCase()] = [...body.matchAll(/(click|type)\("(\w+)"(?:, "([^"]*)")?\)/g)];
    const table = source.slice(source.indexOf('void whatClearsThePanels_data()'),
        source.indexOf('void whatClearsThePanels()'));
    const rows = [...table.matchAll(/newRow\("([^"]+)"\)\s*<<\s*"(\w+)"\s*<<\s*"(\w+) (\w+)"\s*<<\s*(true|false)/g)];
    assert.ok(rows.length >= 15 && Object.keys(setups).length === 3);
    const { page, context } = await open();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const panels = () => page.evaluate(() => [...document.querySelectorAll(
        '#frm11 [data-name="fra_out1"] [data-name], #frm11 [data-name="fra_out2"] [data-name]')]
        .map((e) => `${e.dataset.name} ${e.checkVisibility()} ${e.value ?? e.textContent}`).join('|'));
    const empty = () => page.evaluate(() => [...document.querySelectorAll('#frm11 [data-name^="txt_out"]')]
        .every((e) => !e.checkVisibility() && e.value === '') &&
        ['fra_out1', 'fra_out2'].every((f) => document.querySelector(`#frm11 [data-name="${f}"]`).disabled));
    for (const [, row, setup, action, name, cleared] of rows) {
        await openConverter(page, 'opt01');
        for (const [, verb, target, text] of setups[setup]) {
            await control(page, 'frm11', target).click();
            if (verb === 'type') await page.keyboard.type(text);
        }
        assert.equal(await empty(), false, row);
        const before = await panels();
        if (action === 'click') {
            await control(page, 'frm11', name).click();
        } else {
            await tabTo(page, name);
            if (action === 'retype') await page.keyboard.type('0.5');
            if (action === 'backspace') await page.keyboard.press('Backspace');
            if (action === 'paste') {
                await page.evaluate(() => navigator.clipboard.writeText('0.5'));
                await page.keyboard.press('Control+V');
                assert.equal(await control(page, 'frm11', name).inputValue(), '0.5', row);
            }
        }
        if (await page.locator('#frm12').count() > 0) await control(page, 'frm12', 'cmdh12').click();
        if (cleared === 'true') assert.equal(await empty(), true, row);
        else assert.equal(await panels(), before, row);
        await control(page, 'frm11', 'cmd14').click();
    }
    await context.close();
});

// The fraction window test's own table of results by layout, read from its source: each row's
// steps (a click, or NAME=TEXT: a click into the box and the text typed) and both panels as the
// user reads them, each shown row's caption and text.
test('the fraction results by layout: the desktop test\'s table, on the page', async () => {
    const source = readFileSync(new URL('../fraction/test_fraction_window.cpp', import.meta.url), 'utf8');
    const strings = (text) => [...text.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1].replace(/\\"/g, '"'));
    const lists = {};
    for (const [, name, body] of source.matchAll(/const QStringList (k\w+)\{([^}]*)\}/g)) lists[name] = strings(body);
    const constants = {};
    for (const [, name, text] of source.matchAll(/const QString (k\w+) = QStringLiteral\("([^"]*)"\)/g))
        constants[name] = text;
    const table = source.slice(source.indexOf('::branchResults_data()'), source.indexOf('::branchResults()'));
    // A C++ text expression: its literals and named constants in order, "+" between them.
    const evaluate = (text) => [...text.matchAll(/"((?:[^"\\]|\\.)*)"|(k\w+)/g)]
        .map((m) => (m[2] !== undefined ? constants[m[2]] : m[1].replace(/\\"/g, '"'))).join('');
    const rows = [];
    for (const [, row, body] of table.matchAll(/newRow\("([^"]+)"\)([^;]*);/g)) {
        // << steps << panels: the steps a list constant, perhaps with more steps added.
        const second = body.indexOf('<<', body.indexOf('<<') + 2);
        const steps = [];
        for (const [, name, extra] of body.slice(0, second).matchAll(/(k\w+)(?:\s*\+\s*QStringList\{([^}]*)\})?/g))
            steps.push(...lists[name], ...(extra ? strings(extra) : []));
        rows.push([row, steps, evaluate(body.slice(second + 2))]);
    }
    assert.ok(rows.length >= 8);
    const { page, context } = await open();
    const panels = () => fractionPanels(page);
    for (const [row, steps, expected] of rows) {
        await openConverter(page, 'opt02');
        for (const step of steps) {
            const [name, text] = step.split('=');
            await control(page, 'frm21', name).click();
            if (text !== undefined) await page.keyboard.type(text);
        }
        assert.equal(await page.locator('#message[open]').count(), 0, row);
        assert.equal(await panels(), expected, row);
        await control(page, 'frm21', 'cmd21').click();
        assert.equal(await panels(), expected, row);
        await control(page, 'frm21', 'cmd24').click();
    }
    await context.close();
});

// ---- The desktop window tests' other tables, read from their sources and run on the page ----
// (The states tests have no rows: they explore the state model, which has no window.)
const desktopSource = (path) => readFileSync(new URL(`../${path}`, import.meta.url), 'utf8');
const literals = (text) => [...text.matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1].replace(/\\"/g, '"'));
// A test's table: the text of its _data() function, up to the test itself.
const tableOf = (source, name) => source.slice(source.indexOf(`${name}_data() {`), source.indexOf(`${name}() {`));
// The QStringList constants a text defines, by name.
const namedLists = (text) => Object.fromEntries([...text.matchAll(/const QStringList (\w+)\{([^}]*)\};/g)]
    .map(([, name, body]) => [name, literals(body)]));
// A C++ list expression: braced lists and named constants, joined by "+".
const listOf = (text, named) => [...text.matchAll(/\{([^{}]*)\}|(\w+)/g)]
    .flatMap(([, braced, name]) => (braced !== undefined ? literals(braced) : named[name] ?? []));
const decimalSource = desktopSource('decimal/test_decimal_window.cpp');
const fractionSource = desktopSource('fraction/test_fraction_window.cpp');
const fractionLists = namedLists(fractionSource);
const converters = {
    frm11: { option: 'opt01', source: decimalSource, lists: {}, exit: 'cmd14' },
    frm21: { option: 'opt02', source: fractionSource, lists: fractionLists, exit: 'cmd24' },
};

// The desktop tests' steps: "name" clicks the control, "name=text" clicks into the box and types.
async function runSteps(page, window, steps) {
    for (const step of steps) {
        const at = step.indexOf('=');
        await control(page, window, at < 0 ? step : step.slice(0, at)).click();
        if (at >= 0) await page.keyboard.type(step.slice(at + 1));
    }
}

// Each row in a converter opened for it, closed after.
async function eachRow(page, window, rows, check) {
    for (const row of rows) {
        await openConverter(page, converters[window].option);
        await check(row);
        await control(page, window, converters[window].exit).click();
    }
}

// A screen reader's name of each box after the row's steps, in both converters.
test('boxes named after their rows: both desktop tests\' tables, on the page', async () => {
    const { page, context } = await open();
    for (const window of ['frm11', 'frm21']) {
        const { source, lists } = converters[window];
        const table = tableOf(source, 'boxesAreNamedAfterTheirRows');
        const rows = [...table.matchAll(/newRow\("([^"]+)"\)([^;]*);/g)].map(([, row, body]) => {
            const [steps, names] = body.split('<<').slice(1);
            return [row, listOf(steps, lists), literals(names)];
        });
        assert.ok(rows.length >= 7, window);
        await eachRow(page, window, rows, async ([row, steps, names]) => {
            await runSteps(page, window, steps);
            assert.equal(await page.locator('#message[open]').count(), 0, row);
            for (const expected of names) {
                const [box, name] = expected.split('=');
                const found = page.locator(`#${window}`).getByRole('textbox', { name, exact: true })
                    .and(control(page, window, box));
                const label = await control(page, window, box).getAttribute('aria-label');
                assert.equal(await found.count(), 1, `${window} ${row}: ${expected}, aria-label ${label}`);
            }
        });
    }
    await context.close();
});

// A choice by the mouse or the Space key keeps the focus on its control, which still takes input.
test('the focus stays on the choice: both desktop tests\' tables, on the page', async () => {
    const { page, context } = await open();
    for (const window of ['frm11', 'frm21']) {
        const { source } = converters[window];
        const table = tableOf(source, 'theFocusStaysOnTheChoice');
        const named = namedLists(table);
        const rows = [];
        for (const [, steps, name] of table.matchAll(/\{(\{[^{}]*\}|\w+),\s*"(\w+)"\}/g)) {
            const list = listOf(steps, named);
            for (const mouse of [true, false])
                rows.push([`${name}${list.includes(name) ? ' again' : ''}, ${mouse ? 'mouse' : 'Space'}`,
                    list, name, mouse]);
        }
        assert.ok(rows.length >= 30, window);
        await eachRow(page, window, rows, async ([row, steps, name, mouse]) => {
            await runSteps(page, window, steps);
            const target = control(page, window, name);
            const wasOn = await target.isChecked();
            if (mouse) {
                await target.click();
            } else {
                await target.focus();
                await page.keyboard.press('Space');
            }
            assert.notEqual(await target.isChecked(), wasOn, `${window} ${row}`);
            assert.equal(await focused(page), name, `${window} ${row}`);
            assert.ok(await target.evaluate((e) => e.matches(':enabled') && e.closest('fieldset:disabled') === null &&
                e.checkVisibility()), `${window} ${row}`);
        });
    }
    await context.close();
});

// Each group named by its own caption, the controls in it within it; the fraction window's "±"
// options named by their slot.
test('groups and slots named: both desktop tests\' tables, on the page', async () => {
    const { page, context } = await open();
    for (const [window, name] of [['frm11', 'groupsAreNamedByTheirOwnCaptions'], ['frm21', 'groupsAndSlotsAreNamed']]) {
        const table = tableOf(converters[window].source, name);
        const rows = [...table.matchAll(/newRow\("(\w+)"\)\s*<<\s*"(\w+)"\s*<<\s*"([^"]*)"/g)]
            .map(([, row, name, caption]) => [row, name, caption]);
        const slots = /slot <= (\d+);[^;]*addRow\("(\w+)%d", slot\)[^;]*QStringLiteral\("([^"]*)%1"\)/.exec(table);
        if (slots)
            for (let slot = 1; slot <= Number(slots[1]); slot += 1)
                rows.push([`${slots[2]}${slot}`, `${slots[2]}${slot}`, `${slots[3]}${slot}`]);
        assert.ok(rows.length >= (window === 'frm21' ? 10 : 7), window);
        await eachRow(page, window, rows, async ([row, name, accessible]) => {
            const element = control(page, window, name);
            const role = await element.evaluate((e) => (e.tagName === 'FIELDSET' ? 'group' : 'radio'));
            const found = page.locator(`#${window}`).getByRole(role, { name: accessible, exact: true }).and(element);
            assert.equal(await found.count(), 1, `${window} ${row}`);
            if (role === 'radio') {
                assert.equal(await element.evaluate((e) => e.labels[0].textContent), '±', `${window} ${row}`);
            } else {
                // Every control in the frame has it as its nearest group.
                const groups = await element.evaluate((frame) => [...frame.querySelectorAll('[data-name]')]
                    .filter((e) => e.parentElement.closest('fieldset') === frame)
                    .map((e) => e.parentElement.closest('fieldset, [role="group"], [role="radiogroup"]') === frame));
                assert.ok(groups.length > 0 && groups.every(Boolean), `${window} ${row}`);
            }
        });
    }
    await context.close();
});

// Every control of the fraction window is there, with its caption, placed where the desktop
// places it: its style in ems of 180 twips, in its frame.
test('the fraction window\'s inventory: the desktop test\'s table, on the page', async () => {
    const table = tableOf(fractionSource, '::inventory');
    const rows = [...table.matchAll(/row\("(\w+)", ("(?:[^"\\]|\\.)*"), (\d+), (\d+), (\d+), (\d+)\)/g)]
        .map(([, name, caption, ...place]) => [name, literals(caption)[0], place.map(Number)]);
    const loop = /i < (\d+)[^}]*top = (\d+) \+ (\d+) \* i;([^}]*)\}/.exec(table);
    for (let i = 0; i < Number(loop[1]); i += 1) {
        const top = Number(loop[2]) + Number(loop[3]) * i;
        for (const [, name, caption, left, width, height] of
            loop[4].matchAll(/addRow\("(\w+)%d"[^;]*<<\s*("[^"]*")\s*<<\s*QRect\((\d+), top, (\d+), (\d+)\)/g))
            rows.push([`${name}${i + 1}`, literals(caption)[0], [Number(left), top, Number(width), Number(height)]]);
    }
    assert.ok(rows.length >= 60);
    const { page, context } = await open();
    await openConverter(page, 'opt02');
    for (const [name, caption, place] of rows) {
        const shown = await control(page, 'frm21', name).evaluate((e) => {
            const placed = e.closest('.control');
            const text = { FIELDSET: () => e.querySelector('legend').textContent, INPUT: () =>
                (e.labels && e.type !== 'text' ? e.labels[0].textContent : '') }[e.tagName];
            return { caption: text ? text() : e.textContent,
                     place: ['left', 'top', 'width', 'height'].map((side) => placed.style[side]) };
        });
        // The style keeps six digits.
        assert.ok(shown.place.every((at, i) => at.endsWith('em') && Math.abs(parseFloat(at) - place[i] / 180) < 1e-4),
            `${name}: ${shown.place} for ${place}`);
        if (caption !== '') assert.equal(shown.caption, caption, name);
    }
    await context.close();
});

// Tab into a box keeps the results; the first key typed clears them, as does a click into it.
test('a click into a box or an edit clears: the desktop test\'s table, on the page', async () => {
    const table = tableOf(fractionSource, '::clickIntoBoxOrEditClears');
    const rows = [...table.matchAll(/newRow\("(\w+)"\) << (k\w+) << "\w+"/g)].map(([, box, steps]) => [box, steps]);
    const loops = /for \(const char\* slot : \{([^}]*)\}\)\s*QTest::newRow\(slot\) << (k\w+)/g;
    for (const [, slots, steps] of table.matchAll(loops))
        rows.push(...literals(slots).map((box) => [box, steps]));
    assert.ok(rows.length >= 9);
    const { page, context } = await open();
    // Shown result boxes white and enabled, hidden ones grey, disabled and empty; a panel's frame
    // enabled exactly while it shows rows.
    const lookFault = () => page.evaluate(() => {
        for (const panel of ['fra_ans', 'fra_tra']) {
            const frame = document.querySelector(`#frm21 [data-name="${panel}"]`);
            let anyShown = false;
            for (const box of frame.querySelectorAll('input[data-name^="txt_"]')) {
                const shown = box.checkVisibility();
                const white = !box.classList.contains('grey') && !box.disabled;
                anyShown ||= shown;
                if (shown !== white) return `${box.dataset.name} shown ${shown}, white and enabled ${white}`;
                if (!shown && box.dataset.name !== 'txt_ans28' && box.value !== '')
                    return `${box.dataset.name} hidden with a text`;
            }
            if (frame.disabled === anyShown) return `${panel} enabled state`;
        }
        return '';
    });
    await eachRow(page, 'frm21', rows, async ([box, steps]) => {
        await runSteps(page, 'frm21', fractionLists[steps]);
        const shown = await fractionPanels(page);
        assert.notEqual(shown, ' || ', box);
        // The control before the box in the Tab order, then Tab.
        await control(page, 'frm21', box).evaluate((target) => {
            const stops = [...target.closest('.window').querySelectorAll('input, button')].filter((e) =>
                e.matches(':enabled') && e.closest('fieldset:disabled') === null && e.checkVisibility() &&
                e.tabIndex >= 0);
            stops[stops.indexOf(target) - 1].focus();
        });
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), box, box);
        assert.equal(await fractionPanels(page), shown, box);
        const text = await control(page, 'frm21', box).inputValue();
        await page.keyboard.press('End');
        await page.keyboard.type('1');
        assert.equal(await fractionPanels(page), ' || ', box);
        assert.equal(await lookFault(), '', box);
        await page.keyboard.press('Backspace');
        assert.equal(await control(page, 'frm21', box).inputValue(), text, box);
        await control(page, 'frm21', 'cmd21').click();
        assert.equal(await fractionPanels(page), shown, box);
        await control(page, 'frm21', box).click();
        assert.equal(await fractionPanels(page), ' || ', box);
        assert.equal(await lookFault(), '', box);
    });
    await context.close();
});

// The message catalogue's title and text by id; a "\r" in the text is a line break on the page.
const catalogue = Object.fromEntries([...desktopSource('../rules/messages.cpp').matchAll(
    /Message\{(Msg\w+),((?:\s*"(?:[^"\\]|\\.)*")+),\s*"([^"]*)"/g)]
    .map(([, id, text, title]) => [id, { title, text: literals(text).join('').replace(/\\r/g, '\n') }]));

// The decimal Execute tests' rows that end in a message, with inputs from one builder, as a user
// leaves the window for them (rows whose inputs are changed after the builder are left out: no
// window gives them); the fraction Execute test's message table by its paths.
const kDecimalBuilders = {
    Standard: (d) => ['opt_dt11', `txt_dim11=${d}`],
    General: (d, slot, t) => ['opt_dt11', 'opt_tt11', `txt_dim11=${d}`,
        ...(slot >= 1 && slot <= 4 ? [`opt_tg1${slot}`, `txt_tg1${slot}=${t}`] : [])],
    // The test's own builder: the tolerance typed in ".xx", no slot chosen.
    NoSlotChosen: (d, t) => ['opt_dt11', 'opt_tt11', `txt_dim11=${d}`, `txt_tg12=${t}`],
    Specified: (d) => ['opt_dt11', 'opt_tt12', `txt_dim11=${d}`],
    Symmetric: (d, t) => [...kDecimalBuilders.Specified(d), 'chk_syn11', `txt_syn11=${t}`],
    PlusMinus: (d, p, m) => [...kDecimalBuilders.Specified(d), `txt_ts11=${p}`, `txt_ts12=${m}`],
    PlusOnly: (d, p) => [...kDecimalBuilders.Specified(d), 'chk_one11', 'opt_one11', `txt_ts11=${p}`],
    MinusOnly: (d, m) => [...kDecimalBuilders.Specified(d), 'chk_one11', 'opt_one12', `txt_ts12=${m}`],
    // Both on is no state of the window's two options.
    MaxMin: (d, max, min) => (max && min ? null : ['opt_dt11', 'opt_tt13', `txt_dim11=${d}`,
        ...(max ? ['opt_mm11'] : []), ...(min ? ['opt_mm12'] : [])]),
    Max: (d) => kDecimalBuilders.MaxMin(d, true, false),
    Min: (d) => kDecimalBuilders.MaxMin(d, false, true),
    Limits: (u, l) => ['opt_dt12', `txt_dim11=${u}`, `txt_dim12=${l}`],
};
const specified21 = (d) => ['opt_dt21', 'opt_tt22', `txt_dim21=${d}`];
const kFractionPaths = {
    // Texts in every box and no choice: no window holds that; no choice at all stands for it.
    none: () => [],
    nominal: (d) => ['opt_dt21', `txt_dim21=${d}`],
    general: (d) => ['opt_dt21', 'opt_tt21', `txt_dim21=${d}`],
    specified: specified21,
    symmetric: (d, two) => [...specified21(d), 'opt_ts21', `txt_ts23=${two}`],
    separate: (d, two, three) => [...specified21(d), 'opt_ts22', `txt_ts21=${two}`, `txt_ts22=${three}`],
    'one side': (d, two, three) => [...kFractionPaths.separate(d, two, three), 'chk_one21'],
    // The other side's box holds what the window puts there.
    'plus side': (d, two) => [...specified21(d), 'opt_ts22', 'chk_one21', 'opt_one21', `txt_ts21=${two}`],
    'minus side': (d, two, three) => [...specified21(d), 'opt_ts22', 'chk_one21', 'opt_one22', `txt_ts22=${three}`],
    maxmin: (d) => ['opt_dt21', 'opt_tt23', `txt_dim21=${d}`],
    max: (d) => [...kFractionPaths.maxmin(d), 'opt_mm21'],
    min: (d) => [...kFractionPaths.maxmin(d), 'opt_mm22'],
    limits: (d, two) => ['opt_dt22', `txt_dim21=${d}`, `txt_dim22=${two}`],
};
// tg21 to tg24: the general tolerance with that slot on.
for (let slot = 1; slot <= 4; slot += 1)
    kFractionPaths[`tg2${slot}`] = (d, two) => [...kFractionPaths.general(d), `opt_tg2${slot}`,
        `txt_tg2${slot}=${two}`];
const tokens = (text) => [...text.matchAll(/"((?:[^"\\]|\\.)*)"|(-?\d+)|\b(true|false)\b/g)]
    .map(([, string, number, bool]) => (string ?? (number !== undefined ? Number(number) : bool === 'true')));

test('Execute\'s messages: the desktop Execute tests\' message rows, on the page', async () => {
    const rows = [];
    for (const [, row, builder, args, id] of desktopSource('decimal/test_decimal_execute.cpp').matchAll(
        /newRow\("((?:[^"\\]|\\.)*)"\)\s*<<\s*(\w+)\(([^()]*)\)\s*<<\s*"(Msg\w+)"/g)) {
        const steps = kDecimalBuilders[builder]?.(...tokens(args));
        if (steps) rows.push(['frm11', row, steps, id]);
    }
    const fraction = desktopSource('fraction/test_fraction_execute.cpp');
    const table = tableOf(fraction, '::messages');
    for (const [, row, body, id] of table.matchAll(/newRow\("((?:[^"\\]|\\.)*)"\)([^;]*?)<<\s*M::(Msg\w+);/g)) {
        const [path, ...texts] = tokens(body);
        rows.push(['frm21', row, kFractionPaths[path](...texts), id]);
    }
    assert.ok(rows.filter((r) => r[0] === 'frm11').length >= 30 && rows.filter((r) => r[0] === 'frm21').length >= 25);
    const { page, context } = await open();
    page.setDefaultTimeout(5000);
    const unreachable = [];
    for (const [window, row, steps, id] of rows) {
        await openConverter(page, converters[window].option);
        // The choices first, then the texts; an empty text is a box left alone. A row with a text
        // for a box that takes no input after its choices (a dimension without a tolerance type,
        // or without MAX or MIN) holds what no window can: it is left out.
        const texts = steps.filter((s) => s.includes('=') && !s.endsWith('='));
        await runSteps(page, window, steps.filter((s) => !s.includes('=')));
        const held = [];
        for (const step of texts) held.push(await control(page, window, step.split('=')[0]).isEnabled());
        if (!held.every(Boolean)) {
            unreachable.push(`${window} ${row}`);
            await control(page, window, converters[window].exit).click();
            continue;
        }
        await runSteps(page, window, texts);
        const execute = window === 'frm11' ? 'cmd11' : 'cmd21';
        await control(page, window, execute).click();
        const shown = await message(page);
        assert.deepEqual({ title: shown.title, text: shown.text }, catalogue[id], `${window} ${row}`);
        assert.equal(await focused(page), execute, `${window} ${row}`);
        await control(page, window, converters[window].exit).click();
    }
    assert.deepEqual(unreachable, ['frm11 neither MAX nor MIN', 'frm21 nominal, no tolerance type']);
    await context.close();
});

// Each window as it can show most: a converter with a result, and its message.
async function eachWindow(page, visit) {
    await visit('frm01');
    await control(page, 'frm01', 'cdm01').click();
    await page.waitForSelector('#message[open]');
    await visit('message');
    await page.click('#message-ok');
    for (const [option, window, steps, execute, help] of [
        ['opt01', 'frm11', [['opt_dt11'], ['opt_tt12'], ['txt_dim11', '1.005'], ['txt_ts11', '.004'], ['txt_ts12', '.002']], 'cmd11', 'cms13'],
        ['opt02', 'frm21', [['opt_dt21'], ['opt_tt22'], ['txt_dim21', '7/8'], ['opt_ts22'], ['txt_ts21', '1/64'], ['txt_ts22', '1/32']], 'cmd21', 'cmd23'],
    ]) {
        await openConverter(page, option);
        for (const [name, text] of steps) {
            if (text === undefined) await control(page, window, name).check();
            else await control(page, window, name).fill(text);
        }
        await control(page, window, execute).click();
        await visit(window);
        await control(page, window, help).click();
        await visit(window === 'frm11' ? 'frm12' : 'frm22');
        await control(page, window === 'frm11' ? 'frm12' : 'frm22', window === 'frm11' ? 'cmdh12' : 'cmdh22').click();
        await control(page, window, window === 'frm11' ? 'cmd14' : 'cmd24').click();
    }
    for (const [item, window, button] of [['men021', 'frm02', 'cdmh01'], ['men022', 'frm03', 'cmdh02'], ['man029', 'frm04', 'cmdv01']]) {
        await control(page, 'frm01', 'men02').click();
        await control(page, 'frm01', item).click();
        await visit(window);
        await control(page, window, button).click();
    }
}

test('axe-core finds no violation in any window, in the light and the dark scheme', async () => {
    for (const colorScheme of ['light', 'dark']) {
        const { page, context } = await open({ colorScheme });
        await page.evaluate(axeSource);
        await eachWindow(page, async (window) => {
            const result = await page.evaluate(() => window.axe.run(document));
            assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`),
                [], `${window} ${colorScheme}`);
        });
        await context.close();
    }
});

// The README's pictures of the converters in the page, by the paths the desktop pictures take
// (scripts/screenshots/grab_windows.cpp): a click, or a click into a box and the text typed.
test('the README pictures: both converters with the desktop pictures\' results', async () => {
    const { page, context } = await open({ viewport: { width: 900, height: 600 } });
    for (const [option, window, steps, picture] of [
        ['opt01', 'frm11', ['opt_dt11', 'opt_tt11', ['txt_dim11', '1.23'], ['txt_tg12', '0.02'], 'opt_tg12', 'cmd11'],
            'page-decimal-converter.png'],
        ['opt02', 'frm21', ['opt_dt21', 'opt_tt22', 'opt_ts21', ['txt_dim21', '7/8'], ['txt_ts23', '1/32'], 'cmd21'],
            'page-fraction-converter.png'],
    ]) {
        await openConverter(page, option);
        for (const step of steps) {
            if (Array.isArray(step)) {
                await control(page, window, step[0]).click();
                await page.keyboard.type(step[1]);
            } else {
                await control(page, window, step).click();
            }
        }
        if (window === 'frm11') {
            assert.equal(await control(page, window, 'txt_out1_11').inputValue(), '31.24');
            assert.equal(await control(page, window, 'txt_out1_13').inputValue(), '0.51');
        }
        if (process.env.TOLVANE_WINDOW_PICTURES)
            await page.locator(`#${window}`).screenshot({ path: join(process.env.TOLVANE_WINDOW_PICTURES, picture) });
        await control(page, window, window === 'frm11' ? 'cmd14' : 'cmd24').click();
    }
    await context.close();
});

test('one file within its size, with the licences of the code it holds; no request leaves the page', () => {
    assert.ok(statSync(process.env.TOLVANE_PAGE).size <= 900000);
    const start = readFileSync(process.env.TOLVANE_PAGE, 'utf8').slice(0, 40000);
    for (const library of ['expat', 'libxlsxwriter', 'zlib and minizip', '@codemirror/view', '@codemirror/state'])
        assert.match(start, new RegExp(`^<!doctype html>\\n<!--[^]*\\n== ${library}[ =][^]*-->`, 'i'), library);
    assert.ok(requests.length > 0);
    // The list view's workers are made from the page itself (blob: addresses).
    assert.deepEqual(requests.filter((url) => url !== pageUrl && !url.startsWith('blob:')), []);
});
