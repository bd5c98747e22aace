/*
 * Runs a converter window from tables: the controls are built from a design::Window, and changes
 * to them arrive as lists of writes that perform carries out by control name. The constructor
 * makes and names the controls; open must follow, since it connects the inputs and puts the window
 * in its reset state. After that a choice goes through choose and the state table, an edit clears
 * the panels, and execute reads the inputs, runs the conversion and passes on either a message or
 * a result. The lists share the buffer m_writes, so one must be carried out before the next is
 * made.
 */
#include "ui/converter_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "ui/message_box.h"

namespace tolvane::ui {

ConverterWindow::ConverterWindow(QWidget* owner, const design::Window& design, char digit,
                                 const design::ConverterControls& names,
                                 const design::PanelDesign& converted,
                                 const design::PanelDesign& raw, StateTable table,
                                 ExecuteFunction run, std::function<void(QWidget*)> openHelp)
    : ModalWindow(owner, design, true),
      m_table(table),
      m_execute(run),
      m_openHelp(std::move(openHelp)),
      m_digit(digit),
      m_design(design),
      m_names(names) {
    // The order matters: takePanel looks up frames and boxes that build has made, and nameControls
    // reads the panel designs that takePanel has stored.
    build(design);
    takePanel(m_converted, converted);
    takePanel(m_raw, raw);
    nameControls();
}

// With the digit '1', named("opt_dt", 2) gives "opt_dt12": prefix, window digit, position.
QByteArray ConverterWindow::named(const char* prefix, int position) const {
    return QByteArray(prefix) + m_digit + QByteArray::number(position);
}

// Every control in the table's order; the frames first made are the parents of those after.
void ConverterWindow::build(const design::Window& design) {
    using design::Kind;
    // The window is entered under its own name, so a table entry can name it as parent and be
    // found by the same lookup as a frame.
    m_made.emplace(design.name, this);
    std::vector<QPushButton*> buttons;
    for (const design::Control& c : design.controls) {
        QWidget* parent = control<QWidget>(c.parent);
        QWidget* made = nullptr;
        switch (c.kind) {
            case Kind::Frame:
                made = MakeFrame(parent, c);
                break;
            case Kind::Option:
                made = MakeOption(parent, c);
                break;
            case Kind::Check:
                made = MakeCheck(parent, c);
                break;
            case Kind::Label:
                made = MakeLabel(parent, c);
                break;
            case Kind::Input:
                made = MakeInputBox(parent, c);
                break;
            case Kind::Result:
                made = MakeResultBox(parent, c);
                break;
            case Kind::Button:
                // Kept in table order as well, because the handlers below are connected by
                // position.
                buttons.push_back(MakeButton(parent, c));
                made = buttons.back();
                break;
            case Kind::Memo:
                // Caption and colour are kept because Op::Memo sets them again each time it is
                // carried out.
                m_memoText = Caption(c.caption);
                m_memoColour = QColor::fromRgb(static_cast<unsigned>(c.background));
                made = lbl_memo = MakeMemo(parent, c);
                break;
            case Kind::Text:
            case Kind::Image:
            case Kind::Line:
            case Kind::Menu:
                // qFatal ends the program, so a table with a wrong kind of control shows up as
                // soon as its window is built.
                qFatal("a converter window has no such control");
        }
        m_made.emplace(c.name, made);
    }
    // The view handed to the lookup is used during the call alone, while the temporary name behind
    // it is still alive.
    const auto get = [this](const QByteArray& name) {
        return control<QWidget>(std::string_view(name.constData(), std::size_t(name.size())));
    };
    fra_dt = control<Frame>("fra_dt");
    fra_tt = control<Frame>("fra_tt");
    fra_mm = control<Frame>("fra_mm");
    fra_in = control<Frame>("fra_in");
    fra_dim = control<Frame>("fra_dim");
    fra_tg = control<Frame>("fra_tg");
    fra_ts = control<Frame>("fra_ts");
    fra_one = control<Frame>("fra_one");
    // These casts are unchecked: the table must give each name the kind of control it is cast to
    // here. A position counts from 1 in the name and from 0 in the array, so opt_dt[0] is the
    // option whose name ends in 1.
    for (int i = 1; i <= 2; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        opt_dt[at] = static_cast<OptionButton*>(get(named("opt_dt", i)));
        opt_mm[at] = static_cast<OptionButton*>(get(named("opt_mm", i)));
        lbl_dim[at] = static_cast<QLabel*>(get(named("lbl_dim", i)));
        txt_dim[at] = static_cast<InputBox*>(get(named("txt_dim", i)));
        lbl_ts[at] = static_cast<QLabel*>(get(named("lbl_ts", i)));
        txt_ts[at] = static_cast<InputBox*>(get(named("txt_ts", i)));
        opt_one[at] = static_cast<OptionButton*>(get(named("opt_one", i)));
    }
    for (int i = 1; i <= 3; ++i)
        opt_tt[static_cast<std::size_t>(i - 1)] =
            static_cast<OptionButton*>(get(named("opt_tt", i)));
    chk_one = static_cast<QCheckBox*>(get(named("chk_one", 1)));
    for (int i = 1; i <= 4; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        opt_tg[at] = static_cast<OptionButton*>(get(named("opt_tg", i)));
        txt_tg[at] = static_cast<InputBox*>(get(named("txt_tg", i)));
        // A window may have no slot labels. The lookup then gives null and nothing is added, so
        // lbl_tg can be empty while opt_tg and txt_tg have four places.
        if (QWidget* label = get(named("lbl_tg", i))) lbl_tg.push_back(static_cast<QLabel*>(label));
    }

    // The last four buttons: 実行, クリア, ヘルプ, 終了.
    connect(buttons[0], &QPushButton::clicked, this, &ConverterWindow::execute);
    connect(buttons[1], &QPushButton::clicked, this, &ConverterWindow::ResetWindow);
    connect(buttons[2], &QPushButton::clicked, this, &ConverterWindow::help);
    connect(buttons[3], &QPushButton::clicked, this, &ConverterWindow::exitWindow);
}

// Each row's label names its box; the method row's box is centred.
void ConverterWindow::takePanel(ResultPanel& panel, const design::PanelDesign& design) {
    // A pointer is kept, not a copy, so the design must outlive the window.
    panel.design = &design;
    panel.frame = control<Frame>(design.frame);
    for (const design::PanelRowNames& names : design.rows)
        if (names.row == design.methodRow)
            control<ResultBox>(names.box)->setAlignment(Qt::AlignCenter);
}

// Every label names its box, and the boxes and slots with fixed names take them.
void ConverterWindow::nameControls() {
    for (const design::NamedBy& named :
         design::LabelledBoxes(m_names, *m_converted.design, *m_raw.design))
        NameBoxAfter(control<QLabel>(named.label), control<QWidget>(named.box));
    // Runs after the labels have named their boxes, so a fixed name replaces one taken from a
    // label.
    for (const auto& [name, accessible] : design::FixedNames(m_design, m_names))
        control<QWidget>(name)->setAccessibleName(QString::fromStdString(accessible));
}

// To be called once for each window: a second call would connect the handlers again, and one click
// would then make its choice twice.
void ConverterWindow::open() {
    for (const design::Offer& offered : design::OffersOf(m_names)) {
        // The second choice is there for check boxes alone, so its presence also decides which
        // widget type the name is cast to.
        if (offered.unchecked) {
            offer(control<QCheckBox>(offered.control), offered.choice, *offered.unchecked);
        } else {
            offer(control<OptionButton>(offered.control), offered.choice);
        }
    }
    for (const design::Watched& watched : design::WatchedOf(m_names))
        watchInput(control<InputBox>(watched.box), watched.clickClears);
    ResetWindow();
}

void ConverterWindow::watchInput(InputBox* box, bool clickClears) {
    // textChanged is raised by setText as well as by typing, which is why inputEdited has to ask
    // m_settingControls.
    connect(box, &QLineEdit::textChanged, this, &ConverterWindow::inputEdited);
    if (clickClears) connect(box, &InputBox::mouseClicked, this, &ConverterWindow::clearPanels);
}

// Handlers run for the user's own actions only: turnedOn and clicked are never raised by a
// value that the window sets.
void ConverterWindow::offer(OptionButton* option, Choice choice) {
    connect(option, &OptionButton::turnedOn, this, [this, choice] { choose(choice); });
}

void ConverterWindow::offer(QCheckBox* check, Choice checked, Choice unchecked) {
    // clicked passes the state after the click, so on is true when the user has just checked the
    // box.
    connect(check, &QCheckBox::clicked, this,
            [this, checked, unchecked](bool on) { choose(on ? checked : unchecked); });
}

void ConverterWindow::ResetWindow() {
    choose(Choice::Reset);
}

// Applies a choice in a fixed order: remember the focus, set the groups, clear both panels, then
// restore the focus, which needs the final states of the controls.
void ConverterWindow::choose(Choice choice) {
    QWidget* focus = QApplication::focusWidget();
    // Only a focus inside this window is remembered; for null, keepFocus does nothing. The
    // QPointer turns null by itself if the widget is destroyed meanwhile.
    const QPointer<QWidget> used = focus != nullptr && isAncestorOf(focus) ? focus : nullptr;
    // The writes below can change box texts and so raise textChanged. Without the flag inputEdited
    // would call clearPanels, which may empty and refill m_writes while perform is still walking
    // through it.
    m_settingControls = true;
    m_writes.clear();
    design::StateWrites(m_names, m_table(choice), m_writes);
    perform(m_writes);
    m_settingControls = false;
    // Called directly and not through clearPanels, whose early return would skip the work when
    // both frames are disabled already.
    clearPanel(m_converted);
    clearPanel(m_raw);
    keepFocus(used);
}

// Carries out the writes in list order. Each operation casts its target without a check, so a
// write must name a control of the kind its operation is meant for.
void ConverterWindow::perform(const design::Writes& writes) {
    using design::Op;
    for (const design::Write& write : writes) {
        QWidget* target = control<QWidget>(write.name);
        // The cast waits inside a lambda because the target is a box for some of the operations
        // only.
        const auto box = [target] { return static_cast<InputBox*>(target); };
        switch (write.op) {
            case Op::FrameEnabled:
                static_cast<Frame*>(target)->setFrameEnabled(write.on);
                break;
            case Op::Checked:
                static_cast<QAbstractButton*>(target)->setChecked(write.on);
                break;
            case Op::Enabled:
                target->setEnabled(write.on);
                break;
            case Op::Visible:
                target->setVisible(write.on);
                break;
            case Op::Caption:
                SetCaption(static_cast<QLabel*>(target), QString::fromStdString(write.text));
                break;
            case Op::Text:
                box()->setText(QString::fromStdString(write.text));
                break;
            case Op::Empty:
                EmptyBox(box());
                break;
            case Op::Clear:
                ClearBox(box(), write.on);
                break;
            case Op::TakesInput:
                box()->setTakesInput(write.on);
                break;
            case Op::Grey:
                box()->setGrey();
                break;
            case Op::White:
                box()->setWhite();
                break;
            // Works on lbl_memo and not on the looked-up target. Colour, text and enabled state
            // are set again before the memo is shown or hidden, so earlier changes to it do not
            // last.
            case Op::Memo:
                SetBackground(lbl_memo, m_memoColour);
                lbl_memo->setText(m_memoText);
                lbl_memo->setEnabled(true);
                lbl_memo->setVisible(write.on);
                break;
        }
    }
}

// Refills m_writes, so it must not be reached from within perform. Emptying the vector keeps its
// storage for the next list.
void ConverterWindow::clearPanel(const ResultPanel& panel) {
    m_writes.clear();
    design::ClearPanelWrites(*panel.design, m_writes);
    perform(m_writes);
}

void ConverterWindow::showPanel(const ResultPanel& panel, const PanelContent& content) {
    m_writes.clear();
    design::ShowPanelWrites(*panel.design, content, m_writes);
    perform(m_writes);
}

namespace {

// isVisible and isEnabled already take the parents into account; Frame is asked besides. The mask
// tests for Tab: StrongFocus contains the TabFocus bit and passes, ClickFocus alone does not.
bool TakesFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && Frame::IsOperable(w) &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

// A frame disabled and enabled again around the control that had the focus takes the focus
// away, and Tab would start again at the window's first control: the focus goes back to that
// control, or, when it takes no input now, to the next one in the Tab order that does.
void ConverterWindow::keepFocus(QWidget* used) {
    if (used == nullptr || QApplication::focusWidget() == used) return;
    if (TakesFocus(used)) {
        // With this reason a QLineEdit does not select its text, so the user can go on typing
        // where the cursor was.
        used->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus chain is a ring, so the walk ends when it is back at used. It also holds the
    // window itself and widgets that take no input, hence both tests. If none passes, the focus
    // stays where Qt put it.
    for (QWidget* next = used->nextInFocusChain(); next != used; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && TakesFocus(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ConverterWindow::inputEdited() {
    if (!m_settingControls) clearPanels();
}

// Panels whose frames are disabled are cleared already: typing into a box costs no work on them.
void ConverterWindow::clearPanels() {
    // One enabled frame is enough for both panels to be cleared. The test relies on clearing to
    // disable a panel's frame and on showing a result to enable it.
    if (!m_converted.frame->isFrameEnabled() && !m_raw.frame->isFrameEnabled()) return;
    clearPanel(m_converted);
    clearPanel(m_raw);
}

void ConverterWindow::writeResult(const PanelContent& converted, const PanelContent& raw) {
    // Must be a named variable: it lives to the end of the function, and its destructor shows the
    // frames after both panels are filled. A temporary would show them again at once.
    const ShowTogether together({m_converted.frame, m_raw.frame});
    showPanel(m_converted, converted);
    showPanel(m_raw, raw);
}

void ConverterWindow::help() {
    // A window made without a help function ignores the button.
    if (m_openHelp) m_openHelp(this);
}

// Unloads the window as its close box does: the modal loop ends and the opener goes on.
void ConverterWindow::exitWindow() {
    close();
}

// Reads the widgets at the moment of the call, through two lookups by name, so nothing has to be
// kept in step with the controls. Box texts are passed on as UTF-8.
ConverterInputs ConverterWindow::readInputs() const {
    return design::ReadInputs(
        m_names,
        [this](std::string_view name) { return control<QAbstractButton>(name)->isChecked(); },
        [this](std::string_view name) { return control<InputBox>(name)->text().toStdString(); });
}

// Every check of an Execute runs before the first write to a panel: after a message both panels
// are as they were.
void ConverterWindow::execute() {
    const ConversionOutcome outcome = m_execute(readInputs(), Arithmetic::Single);
    // get_if gives null when the outcome holds a result. For a message the return below comes
    // before showResult, so the panels are not written.
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        ShowMessage(*message, this);
        return;
    }
    // With the message ruled out the outcome must hold a result; std::get would throw on anything
    // else.
    showResult(std::get<ConversionResult>(outcome));
}

}  // namespace tolvane::ui
