#include "ui/converter_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <array>

namespace tolvane::ui {

const PanelRow& ResultPanel::row(int row) const {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [row](const auto& entry) { return entry.first == row; });
    if (found == m_rows.end()) qFatal("no row %d in %s", row, qPrintable(frame->objectName()));
    return found->second;
}

void ResultPanel::clear() {
    frame->setFrameEnabled(false);
    for (const auto& [number, caption] : clearedCaptions) SetCaption(row(number).label, caption);
    if (separator != nullptr) separator->setVisible(false);
    for (const auto& entry : m_rows) HidePanelRow(entry.second, greyWhenHidden);
    if (clearedText.first != 0) row(clearedText.first).box->setText(clearedText.second);
}

void ResultPanel::show(const PanelContent& content) {
    frame->setFrameEnabled(true);
    for (const auto& [number, controls] : m_rows) {
        const bool shown = std::any_of(content.rows.begin(), content.rows.end(),
                                       [number](const ShownRow& r) { return r.row == number; });
        if (!shown) HidePanelRow(controls, greyWhenHidden);
    }
    if (separator != nullptr) separator->setVisible(content.separator);
    for (const ShownRow& shown : content.rows) {
        const PanelRow& controls = row(shown.row);
        ShowPanelRow(controls, shown.caption);
        if (!shown.text.isEmpty()) controls.box->setText(shown.text);
    }
}

ConverterWindow::ConverterWindow(QWidget* owner, const char* name, const QString& caption,
                                 int clientWidth, int clientHeight, WorkValues& values,
                                 std::function<void(QWidget*)> openHelp)
    : ModalWindow(owner, name, caption, clientWidth, clientHeight, true),
      m_values(values),
      m_openHelp(std::move(openHelp)) {}

void ConverterWindow::buildButtons(const ButtonNames& names) {
    const std::array<std::pair<const char*, QString>, 4> buttons{{
        {names.execute, QStringLiteral("実行")},
        {names.clear, QStringLiteral("クリア")},
        {names.help, QStringLiteral("ヘルプ")},
        {names.exit, QStringLiteral("終了")},
    }};
    std::array<QPushButton*, 4> made{};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        made[i] = MakeButton(this, buttons[i].first, buttons[i].second,
                             names.left + 1080 * static_cast<int>(i), names.top, 975, 495);
    connect(made[0], &QPushButton::clicked, this, &ConverterWindow::execute);
    connect(made[1], &QPushButton::clicked, this, &ConverterWindow::ResetWindow);
    connect(made[2], &QPushButton::clicked, this, &ConverterWindow::help);
    connect(made[3], &QPushButton::clicked, this, &ConverterWindow::exitWindow);
}

void ConverterWindow::watchInput(InputBox* box, bool clickClears) {
    connect(box, &QLineEdit::textChanged, this, &ConverterWindow::inputEdited);
    if (clickClears) connect(box, &InputBox::mouseClicked, this, &ConverterWindow::clearPanels);
}

// Handlers run for the user's own actions only: turnedOn and clicked are never raised by a
// value that the window sets.
void ConverterWindow::offer(OptionButton* option, Choice choice) {
    connect(option, &OptionButton::turnedOn, this, [this, choice] { choose(choice); });
}

void ConverterWindow::offer(QCheckBox* check, Choice checked, Choice unchecked) {
    connect(check, &QCheckBox::clicked, this,
            [this, checked, unchecked](bool on) { choose(on ? checked : unchecked); });
}

void ConverterWindow::ResetWindow() {
    choose(Choice::Reset);
}

void ConverterWindow::choose(Choice choice) {
    QWidget* focus = QApplication::focusWidget();
    const QPointer<QWidget> used = focus != nullptr && isAncestorOf(focus) ? focus : nullptr;
    m_settingControls = true;
    apply(statesAfter(choice));
    m_settingControls = false;
    m_converted.clear();
    m_raw.clear();
    keepFocus(used);
}

namespace {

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
        used->setFocus(Qt::OtherFocusReason);
        return;
    }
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
    if (!m_converted.frame->isFrameEnabled() && !m_raw.frame->isFrameEnabled()) return;
    m_converted.clear();
    m_raw.clear();
}

void ConverterWindow::writeResult(const PanelContent& converted, const PanelContent& raw) {
    const ShowTogether together({m_converted.frame, m_raw.frame});
    m_converted.show(converted);
    m_raw.show(raw);
}

void ConverterWindow::help() {
    if (m_openHelp) m_openHelp(this);
}

// Unloads the window as its close box does: the modal loop ends and the opener goes on.
void ConverterWindow::exitWindow() {
    close();
}

void SetOptionGroup(Frame* frame, std::initializer_list<OptionButton*> options, bool enabled) {
    frame->setFrameEnabled(enabled);
    TurnOffThenEnable(options, enabled);
}

}  // namespace tolvane::ui
