// The list's editor, bundled into the page at build time (assemble.mjs): a plain-text editor
// that lays out only the lines in view, so that a keystroke in a list of any length costs the
// same. It tells the page which lines each edit changed.
import { EditorState, Annotation, Transaction } from '@codemirror/state';
import { EditorView, keymap } from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, insertNewline } from '@codemirror/commands';
import { StyleModule } from 'style-mod';

// The editor's own style goes into a constructed style sheet, which the page's
// Content-Security-Policy lets in, not into a <style> element of the document, which it
// refuses. The modules keep the order of the latest mount, those mounted before it after them.
let sheet = null;
let mounted = [];
StyleModule.mount = (root, modules) => {
    const now = Array.isArray(modules) ? modules : [modules];
    if (sheet === null) {
        sheet = new CSSStyleSheet();
        document.adoptedStyleSheets = [sheet, ...document.adoptedStyleSheets];
    }
    const order = [...now, ...mounted.filter((m) => !now.includes(m))];
    if (order.length === mounted.length && order.every((m, i) => m === mounted[i])) return;
    mounted = order;
    sheet.replaceSync(mounted.map((m) => m.getRules()).join('\n'));
};

// A text put in by the page itself (a file opened, a sheet's list emptied): no typing.
const fromPage = Annotation.define();

// The editor in `parent`, its text element carrying `attributes`. `edited(change)` gets every
// typed or pasted change: {from, oldTo, lines} - the old lines from..oldTo (0-based, end
// excluded) became `lines`.
export function create(parent, attributes, edited) {
    const view = new EditorView({
        parent,
        state: EditorState.create({
            extensions: [
                history(),
                // Enter breaks the line as a text box does: a list has no indentation to carry on.
                keymap.of([{ key: 'Enter', run: insertNewline }, ...defaultKeymap, ...historyKeymap]),
                EditorView.contentAttributes.of({ spellcheck: 'false', autocorrect: 'off', autocapitalize: 'off',
                    ...attributes }),
                // A file dropped is the page's to open, not text for the editor.
                EditorView.domEventHandlers({
                    drop: (event) => event.dataTransfer !== null && event.dataTransfer.files.length > 0,
                }),
                EditorView.updateListener.of((update) => {
                    if (!update.docChanged || update.transactions.some((t) => t.annotation(fromPage))) return;
                    let a = Infinity;
                    let b = -1;
                    let bNow = -1;
                    update.changes.iterChangedRanges((fromA, toA, fromB, toB) => {
                        a = Math.min(a, fromA);
                        b = Math.max(b, toA);
                        bNow = Math.max(bNow, toB);
                    });
                    const was = update.startState.doc;
                    const doc = update.state.doc;
                    const from = was.lineAt(a).number - 1;
                    const oldTo = was.lineAt(b).number;
                    const nowFrom = doc.line(from + 1).from;
                    const nowTo = doc.lineAt(bNow).to;
                    edited({ from, oldTo, lines: doc.sliceString(nowFrom, nowTo).split('\n') });
                }),
            ],
        }),
    });
    const text = () => view.state.doc.toString();
    return {
        view,
        dom: view.contentDOM,
        text,
        empty: () => view.state.doc.length === 0,
        // The page's own text: no edit, and none to undo.
        set(value) {
            view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: value },
                annotations: [fromPage.of(true), Transaction.addToHistory.of(false)] });
        },
        // As a paste puts it in: one edit of the whole text.
        paste(value) {
            view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: value }, userEvent: 'input.paste',
                scrollIntoView: true });
        },
        select(anchor, head = anchor) {
            view.dispatch({ selection: { anchor, head }, scrollIntoView: true });
        },
        focus: () => view.focus(),
    };
}
