// The windows view: the program's windows built from the module's tables, one element a control,
// placed in twips. Every rule is the module's: an event becomes a choice, a clearing or an
// Execute, and the writes the module gives back are carried out on the elements, as the desktop
// windows carry them out on their widgets. Nothing here knows a caption, a state or a message.
/* global TolvaneEngine, TolvaneModule */
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const view = $('windows-view');
    const dialog = $('message');
    const kStore = 'tolvane.view';
    let engine = null;
    const stack = [];  // the open windows, the main one first: {name, table, root, byName}

    // ---- the two views, the last one used remembered ----
    const views = { windows: $('windows-view'), list: $('list-view') };
    function showView(which, remember) {
        for (const [name, element] of Object.entries(views)) element.hidden = name !== which;
        for (const button of document.querySelectorAll('[data-view]'))
            button.setAttribute('aria-pressed', String(button.dataset.view === which));
        if (remember) {
            try { localStorage.setItem(kStore, which); } catch (e) { /* no storage */ }
        }
        if (which === 'windows') focusFirst(top());
    }
    for (const button of document.querySelectorAll('[data-view]'))
        button.addEventListener('click', () => showView(button.dataset.view, true));
    let remembered = null;
    try { remembered = localStorage.getItem(kStore); } catch (e) { /* no storage */ }
    showView(remembered === 'list' ? 'list' : 'windows', false);

    // ---- building a window from its table ----
    // 180 twips an em: the desktop's 12-pixel font at 15 twips a pixel, scaled to the page's.
    const em = (twips) => `${twips / 180}em`;
    let serial = 0;

    function place(element, c) {
        element.style.left = em(c.left);
        element.style.top = em(c.top);
        element.style.width = em(c.width);
        element.style.height = em(c.height);
    }

    const mnemonic = (caption) => caption.replace(/&(.)/, '$1');

    // The control's element (what data-name names) and the element placed (its wrapper for an
    // option or a check box, whose label goes with it).
    function make(c, windowName) {
        const [name, kind, , caption, left, top, width, height, background] = c;
        const box = { left, top, width, height };
        const id = `${windowName}-${name}-${(serial += 1)}`;
        let element;
        let placed;
        switch (kind) {
        case 'frame': {
            element = document.createElement('fieldset');
            const legend = document.createElement('legend');
            legend.textContent = caption;
            element.append(legend);
            placed = element;
            break;
        }
        case 'option':
        case 'check': {
            placed = document.createElement('span');
            placed.className = 'choice';
            element = document.createElement('input');
            element.type = kind === 'option' ? 'radio' : 'checkbox';
            element.id = id;
            const label = document.createElement('label');
            label.htmlFor = id;
            label.textContent = caption;
            placed.append(element, label);
            break;
        }
        case 'label':
        case 'memo':
            element = placed = document.createElement('label');
            element.className = kind;
            element.textContent = caption;
            if (background >= 0) {
                element.style.background = `#${background.toString(16).padStart(6, '0')}`;
                element.classList.add('filled');
            }
            break;
        case 'input':
        case 'result':
            element = placed = document.createElement('input');
            element.type = 'text';
            element.id = id;
            element.autocomplete = 'off';
            element.spellcheck = false;
            element.readOnly = kind === 'result';
            break;
        case 'button':
            element = placed = document.createElement('button');
            element.type = 'button';
            element.textContent = caption;
            break;
        case 'text':
            element = placed = document.createElement('textarea');
            element.readOnly = true;
            break;
        case 'image':
            element = placed = document.createElement('div');
            element.className = 'icon';
            element.setAttribute('aria-hidden', 'true');
            break;
        case 'line':
            element = placed = document.createElement('hr');
            break;
        default:
            return null;
        }
        element.dataset.name = name;
        placed.classList.add('control');
        place(placed, box);
        return { element, placed, kind };
    }

    // The menu bar: its menus, and the items of a menu under it in a list that opens.
    function makeMenus(menus, root, byName) {
        const bar = document.createElement('div');
        bar.className = 'menubar';
        bar.setAttribute('role', 'menubar');
        for (const c of menus.filter((m) => m[2] === root.id)) {
            const [name, , , caption] = c;
            const button = document.createElement('button');
            button.type = 'button';
            button.dataset.name = name;
            button.setAttribute('role', 'menuitem');
            button.textContent = mnemonic(caption);
            // As on the desktop the menu bar is outside the Tab order: Alt and its key reach it.
            button.tabIndex = -1;
            const key = /&(.)/.exec(caption);
            if (key) button.accessKey = key[1].toLowerCase();
            byName.set(name, button);
            const items = menus.filter((m) => m[2] === name);
            const wrap = document.createElement('span');
            wrap.className = 'menu';
            wrap.setAttribute('role', 'none');
            wrap.append(button);
            if (items.length > 0) {
                const list = document.createElement('div');
                list.setAttribute('role', 'menu');
                list.hidden = true;
                button.setAttribute('aria-haspopup', 'menu');
                button.setAttribute('aria-expanded', 'false');
                const close = () => {
                    list.hidden = true;
                    button.setAttribute('aria-expanded', 'false');
                };
                button.addEventListener('click', () => {
                    list.hidden = !list.hidden;
                    button.setAttribute('aria-expanded', String(!list.hidden));
                    if (!list.hidden) list.querySelector('button').focus();
                });
                list.addEventListener('keydown', (event) => {
                    const all = [...list.querySelectorAll('button')];
                    const at = all.indexOf(document.activeElement);
                    if (event.key === 'Escape') { close(); button.focus(); }
                    if (event.key === 'ArrowDown') all[(at + 1) % all.length].focus();
                    if (event.key === 'ArrowUp') all[(at + all.length - 1) % all.length].focus();
                    if (event.key.startsWith('Arrow')) event.preventDefault();
                });
                list.addEventListener('focusout', (event) => {
                    if (!wrap.contains(event.relatedTarget)) close();
                });
                list.addEventListener('click', close);
                for (const [itemName, , , itemCaption] of items) {
                    const item = document.createElement('button');
                    item.type = 'button';
                    item.dataset.name = itemName;
                    item.setAttribute('role', 'menuitem');
                    item.textContent = mnemonic(itemCaption);
                    byName.set(itemName, item);
                    list.append(item);
                }
                wrap.append(list);
            }
            bar.append(wrap);
        }
        return bar;
    }

    // An option turned on turns the others of its frame off. Down and Right go to the next option
    // of the frame, Up and Left to the previous one, round from the last to the first; the option
    // reached is chosen by a click, as on the desktop.
    const optionsBeside = (input) => [...input.closest('fieldset').querySelectorAll('input[type="radio"]')]
        .filter((o) => o.closest('fieldset') === input.closest('fieldset'));
    function optionOf(input) {
        input.addEventListener('change', () => {
            if (input.checked) for (const other of optionsBeside(input)) if (other !== input) other.checked = false;
        }, true);
        input.addEventListener('keydown', (event) => {
            const step = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[event.key];
            if (step === undefined) return;
            event.preventDefault();
            const options = optionsBeside(input).filter(takesFocus);
            const at = options.indexOf(input);
            if (at < 0 || options.length < 2) return;
            const next = options[(at + step + options.length) % options.length];
            next.focus();
            next.click();
        });
    }

    function build(name) {
        const table = engine.window(name);
        const root = document.createElement('section');
        root.id = table.name;
        root.className = 'window';
        const title = document.createElement('h2');
        title.id = `${table.name}-title`;
        title.className = 'title';
        title.textContent = table.caption;
        root.setAttribute('aria-labelledby', title.id);
        root.append(title);
        const byName = new Map();
        const wrappers = new Map();
        const menus = table.controls.filter((c) => c[1] === 'menu');
        if (menus.length > 0) root.append(makeMenus(menus, root, byName));
        const client = document.createElement('div');
        client.className = 'client';
        client.style.width = em(table.width);
        client.style.height = em(table.height);
        root.append(client);
        byName.set(table.name, client);
        for (const c of table.controls) {
            const made = make(c, table.name);
            if (made === null) continue;
            (byName.get(c[2]) || client).append(made.placed);
            byName.set(c[0], made.element);
            wrappers.set(c[0], made.placed);
            if (made.kind === 'text') {
                made.element.value = table.text || '';
                made.element.setAttribute('aria-labelledby', title.id);
            }
        }
        // Options are exclusive within their frame, each its own stop of the Tab order.
        for (const input of client.querySelectorAll('input[type="radio"]')) optionOf(input);
        const w = { name: table.name, table, root, byName, wrappers };
        for (const [label, box, accessible] of table.labelled || []) {
            byName.get(label).htmlFor = byName.get(box).id;
            byName.get(box).setAttribute('aria-label', accessible);
        }
        for (const [control, accessible] of table.names || [])
            byName.get(control).setAttribute('aria-label', accessible);
        for (const box of table.centred || []) byName.get(box).classList.add('centred');
        connect(w);
        return w;
    }

    // ---- carrying out the module's writes ----
    function perform(w, writes) {
        for (const [op, name, on, text, accessible] of writes) {
            const element = w.byName.get(name);
            switch (op) {
            case 'frameEnabled':
                element.disabled = !on;
                break;
            case 'checked':
                element.checked = on;
                break;
            case 'enabled':
                if (element.tagName === 'LABEL') {
                    element.setAttribute('aria-disabled', String(!on));
                } else {
                    element.disabled = !on;
                }
                break;
            case 'visible':
                w.wrappers.get(name).hidden = !on;
                break;
            case 'caption': {
                element.textContent = text;
                const named = element.htmlFor && document.getElementById(element.htmlFor);
                if (named) named.setAttribute('aria-label', accessible);
                break;
            }
            case 'text':
                element.value = text;
                break;
            case 'empty':
                element.value = '';
                break;
            case 'clear':
                element.value = '';
                element.disabled = !on;
                element.classList.toggle('grey', !on);
                break;
            case 'takesInput':
                element.disabled = !on;
                element.classList.toggle('grey', !on);
                break;
            case 'grey':
                element.classList.add('grey');
                break;
            case 'white':
                element.classList.remove('grey');
                break;
            case 'memo': {
                const c = w.table.controls.find((m) => m[0] === name);
                element.textContent = c[3];
                element.removeAttribute('aria-disabled');
                w.wrappers.get(name).hidden = !on;
                break;
            }
            default:
                break;
            }
        }
    }

    // ---- the focus: kept on the control used, or given to the next one that takes input ----
    const takesFocus = (element) => element.matches(':enabled:not([tabindex="-1"]), textarea') &&
        element.closest('[hidden]') === null && element.closest('fieldset:disabled') === null &&
        element.getClientRects().length > 0;
    const focusables = (w) => [...w.root.querySelectorAll('input, button, textarea')]
        .filter((e) => !e.closest('[role="menu"]'));

    function keepFocus(w, used) {
        if (!used || !w.root.contains(used) || document.activeElement === used) return;
        if (takesFocus(used)) { used.focus(); return; }
        const all = focusables(w);
        const at = all.indexOf(used);
        for (let i = 1; i <= all.length; i += 1) {
            const next = all[(at + i) % all.length];
            if (takesFocus(next)) { next.focus(); return; }
        }
    }

    function focusFirst(w) {
        if (!w || view.hidden) return;
        const first = focusables(w).find(takesFocus);
        if (first) first.focus();
    }

    // ---- the message ----
    function showMessage(message) {
        $('message-title').textContent = message.title;
        $('message-text').textContent = message.text;
        dialog.dataset.icon = message.icon;
        dialog.showModal();
        $('message-ok').focus();
    }
    $('message-ok').addEventListener('click', () => dialog.close());

    // ---- events to choices, clearings and Executes ----
    function choose(w, choice) {
        const used = document.activeElement;
        perform(w, engine.choose(w.name, choice));
        keepFocus(w, used);
    }

    function values(w) {
        const held = {};
        for (const [name, element] of w.byName) {
            if (element.tagName !== 'INPUT') continue;
            if (element.type === 'text') held[name] = element.value;
            else if (element.checked) held[name] = true;
        }
        return held;
    }

    function execute(w) {
        performance.mark('tolvane-execute-start');
        const outcome = engine.execute(w.name, values(w));
        if (outcome.message) {
            showMessage(outcome.message);
            return;
        }
        perform(w, outcome.writes);
        performance.mark('tolvane-execute-end');
    }

    function act(w, action, target) {
        switch (action) {
        case 'execute':
            if (w.table.offers) {
                execute(w);
                return;
            }
            {
                const outcome = engine.mainExecute(w.byName.get('opt01').checked,
                    w.byName.get('opt02').checked);
                if (outcome.message) showMessage(outcome.message);
                else open(outcome.open);
            }
            return;
        case 'clear':
            if (w.table.offers) choose(w, w.table.reset);
            else perform(w, engine.mainClear());
            return;
        case 'help':
        case 'open':
            open(target);
            return;
        case 'exit':
            if (stack.length > 1) close();
            else showView('list', true);
            return;
        case 'close':
            close();
            return;
        default:
            break;
        }
    }

    function connect(w) {
        for (const [control, action, target] of w.table.actions || [])
            w.byName.get(control).addEventListener('click', () => act(w, action, target));
        for (const [control, choice, unchecked] of w.table.offers || []) {
            const input = w.byName.get(control);
            input.addEventListener('change', () => {
                if (unchecked < 0 && !input.checked) return;
                choose(w, input.checked ? choice : unchecked);
            });
        }
        const clearPanels = () => perform(w, engine.clearPanels(w.name));
        for (const [box, clickClears] of w.table.watched || []) {
            const input = w.byName.get(box);
            input.addEventListener('input', clearPanels);
            if (clickClears) input.addEventListener('click', clearPanels);
        }
    }

    // ---- opening and closing: a window opens afresh over the one below, which waits ----
    function top() {
        return stack[stack.length - 1];
    }

    function open(name) {
        performance.mark('tolvane-open-start');
        const w = build(name);
        if (top()) top().root.hidden = true;
        stack.push(w);
        view.prepend(w.root);
        if (w.table.offers) perform(w, engine.choose(w.name, w.table.reset));
        else if (name === 'frm01') perform(w, engine.mainClear());
        focusFirst(w);
        if (w.table.text !== undefined) w.byName.get(w.table.controls[0][0]).scrollTop = 0;
        performance.mark('tolvane-open-end');
    }

    // The window below shows again, with the focus on the control that opened the one closed.
    function close() {
        stack.pop().root.remove();
        top().root.hidden = false;
        const back = top().returnFocus;
        if (back && top().root.contains(back)) back.focus();
        else focusFirst(top());
    }

    // As on the desktop, a press on what takes no input leaves the focus where it is.
    view.addEventListener('mousedown', (event) => {
        const target = event.target.closest('input, button, textarea');
        if (!target || !takesFocus(target)) event.preventDefault();
    });

    // The control that opened a window gets the focus back when it closes.
    document.addEventListener('click', (event) => {
        const w = top();
        if (w && w.root.contains(event.target)) w.returnFocus = event.target;
    }, true);

    TolvaneEngine.shared(TolvaneModule).then((e) => {
        engine = e;
        open('frm01');
        document.documentElement.dataset.windows = 'ready';
    });
})();
