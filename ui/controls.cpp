/*
 * Makes the windows' controls and sets how they look. The makers that take a table entry unpack it
 * and pass its fields to the overload that takes them one by one, which creates the widget under
 * its parent and ends in Place for the name and the twips geometry. NameBoxAfter ties a label to
 * its box, and SetCaption later uses that tie, so a row must be tied before a new caption can
 * rename its box. ModalWindow and ShowTogether hold behaviour for whole windows: title bar, size,
 * Escape, and hiding panels while they are filled.
 */
#include "ui/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/control_writes.h"
#include "ui/twips.h"

namespace tolvane::ui {

void Place(QWidget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(TwipsRect(left, top, width, height));
}

// Qt deletes the label with its parent, so the returned pointer needs no delete and must not be
// used after the parent is gone.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height) {
    auto* label = new QLabel(caption, parent);
    Place(label, name, left, top, width, height);
    return label;
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Enter in a text box must not press a button for the user.
    setAutoDefault(false);
    // Inside a QDialog, Qt makes a push button auto-default unless told otherwise, so both flags
    // are turned off.
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Qt marks the keypad's Enter with KeypadModifier, so that bit is masked out. Ctrl+Enter still
    // has a modifier left and goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A held key clicks once, on the first press. Its repeats are accepted without a click, so
        // the handler does not run again and again.
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = new PushButton(caption, parent);
    Place(button, name, left, top, width, height);
    return button;
}

OptionButton* MakeOption(QWidget* parent, const char* name, const QString& caption, int left,
                         int top, int width, int height) {
    auto* option = new OptionButton(caption, parent);
    Place(option, name, left, top, width, height);
    return option;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height) {
    auto* check = new QCheckBox(caption, parent);
    Place(check, name, left, top, width, height);
    return check;
}

Frame* MakeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height) {
    auto* frame = new Frame(caption, parent);
    Place(frame, name, left, top, width, height);
    return frame;
}

InputBox* MakeInputBox(QWidget* parent, const char* name, int left, int top, int width,
                       int height) {
    auto* box = new InputBox(parent);
    Place(box, name, left, top, width, height);
    return box;
}

ResultBox* MakeResultBox(QWidget* parent, const char* name, int left, int top, int width,
                         int height) {
    auto* box = new ResultBox(parent);
    Place(box, name, left, top, width, height);
    return box;
}

void Place(QWidget* widget, const design::Control& c) {
    widget->setObjectName(Caption(c.name));
    widget->setGeometry(TwipsRect(c.left, c.top, c.width, c.height));
}

namespace {

// The table's names are ASCII and short: one copy as the zero-ended name the makers take.
QByteArray NameOf(const design::Control& c) {
    // A string_view need not end in a zero; the QByteArray copy adds one.
    return QByteArray(c.name.data(), static_cast<qsizetype>(c.name.size()));
}

}  // namespace

// The temporary from NameOf lives until the whole return expression is done, so the pointer stays
// valid while Place copies the name into a QString. The other table overloads rely on the same
// rule.
QLabel* MakeLabel(QWidget* parent, const design::Control& c) {
    return MakeLabel(parent, NameOf(c).constData(), Caption(c.caption), c.left, c.top, c.width,
                     c.height);
}
QPushButton* MakeButton(QWidget* parent, const design::Control& c) {
    return MakeButton(parent, NameOf(c).constData(), Caption(c.caption), c.left, c.top, c.width,
                      c.height);
}
OptionButton* MakeOption(QWidget* parent, const design::Control& c) {
    return MakeOption(parent, NameOf(c).constData(), Caption(c.caption), c.left, c.top, c.width,
                      c.height);
}
QCheckBox* MakeCheck(QWidget* parent, const design::Control& c) {
    return MakeCheck(parent, NameOf(c).constData(), Caption(c.caption), c.left, c.top, c.width,
                     c.height);
}
Frame* MakeFrame(QWidget* parent, const design::Control& c) {
    return MakeFrame(parent, NameOf(c).constData(), Caption(c.caption), c.left, c.top, c.width,
                     c.height);
}
InputBox* MakeInputBox(QWidget* parent, const design::Control& c) {
    return MakeInputBox(parent, NameOf(c).constData(), c.left, c.top, c.width, c.height);
}
ResultBox* MakeResultBox(QWidget* parent, const design::Control& c) {
    return MakeResultBox(parent, NameOf(c).constData(), c.left, c.top, c.width, c.height);
}
QLabel* MakeMemo(QWidget* parent, const design::Control& c) {
    // The number is read as 0xRRGGBB and the colour is made opaque: 0xFFE0C0 gives red 255, green
    // 224, blue 192.
    const auto rgb = static_cast<unsigned>(c.background);
    return MakeMemo(parent, NameOf(c).constData(), Caption(c.caption), QColor::fromRgb(rgb), c.left,
                    c.top, c.width);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // A palette holds separate colours for each group. Setting all three keeps the background the
    // same when the window loses the focus or the widget is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, colour);
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::darkGray);
    widget->setPalette(palette);
    // A child widget such as a label leaves its background to its parent unless this is on;
    // without it the Window colour set above would not show.
    widget->setAutoFillBackground(true);
}

QLabel* MakeMemo(QWidget* parent, const char* name, const QString& caption, const QColor& colour,
                 int left, int top, int width) {
    // No height is passed on, so a memo is kLabelHeight (255 twips) high; the table overload
    // leaves the entry's height out too.
    QLabel* memo = MakeLabel(parent, name, caption, left, top, width);
    memo->setAlignment(Qt::AlignCenter);
    SetBackground(memo, colour);
    return memo;
}

namespace {

// Goes through UTF-8 to the rule without Qt, so a name set at the start and one set by a later
// caption are cut the same way.
QString RowName(const QString& caption) {
    return QString::fromStdString(design::RowName(caption.toStdString()));
}

}  // namespace

// The name comes from the text the label has now, so the caption must be set first. The buddy is
// where the pair is recorded: a later setText on the label alone would leave the box with its old
// name.
void NameBoxAfter(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    box->setAccessibleName(RowName(label->text()));
}

void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    // A label with no buddy just changes its text.
    if (QWidget* box = label->buddy()) box->setAccessibleName(RowName(caption));
}

// The 実行 handler runs these for every row, so the costly changes (a box's text and colour) are
// made only where they change; Qt itself skips a caption, visibility or enabled state that is
// already so.
void ShowPanelRow(const PanelRow& row, const QString& caption) {
    SetCaption(row.label, caption);
    row.label->setVisible(true);
    row.box->setVisible(true);
    row.box->setEnabled(true);
    EmptyBox(row.box);
    row.box->setWhite();
}

void HidePanelRow(const PanelRow& row, bool greyBox) {
    row.label->setVisible(false);
    EmptyBox(row.box);
    row.box->setEnabled(false);
    // Without greyBox the background stays as it was; ShowPanelRow makes the box white in either
    // case when the row returns.
    if (greyBox) row.box->setGrey();
    row.box->setVisible(false);
}

Qt::WindowFlags DialogFlags(bool sizable) {
    // CustomizeWindowHint drops the platform's default title bar parts, so those wanted must be
    // listed here.
    const Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags | (sizable ? Qt::WindowMinMaxButtonsHint : Qt::MSWindowsFixedSizeDialogHint);
}

ShowTogether::ShowTogether(std::initializer_list<QWidget*> panels) {
    const QWidget* focus = QApplication::focusWidget();
    for (QWidget* panel : panels) {
        // Hiding the panel with the focus would make Qt move the focus elsewhere. A skipped panel
        // is not recorded either, so the destructor does not show one that was hidden before.
        if (!panel->isVisible() || (focus != nullptr && panel->isAncestorOf(focus))) continue;
        panel->hide();
        // Plain pointers are kept, so the panels must outlive this object.
        m_hidden.push_back(panel);
    }
}

ShowTogether::~ShowTogether() {
    for (QWidget* panel : m_hidden) panel->show();
}

ModalWindow::ModalWindow(QWidget* owner, const char* name, const QString& caption, int clientWidth,
                         int clientHeight, bool sizable)
    : QDialog(owner) {
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(caption);
    if (sizable) {
        resize(TwipsSize(clientWidth, clientHeight));
    } else {
        setFixedSize(TwipsSize(clientWidth, clientHeight));
    }
    // Qt hides a window whose flags change while it is shown, so they are set here, before the
    // first show.
    setWindowFlags(DialogFlags(sizable));
    setModal(true);
}

ModalWindow::ModalWindow(QWidget* owner, const design::Window& design, bool sizable)
    : ModalWindow(
          owner,
          QByteArray(design.name.data(), static_cast<qsizetype>(design.name.size())).constData(),
          Caption(design.caption), design.clientWidth, design.clientHeight, sizable) {}

// QDialog would reject the dialog on Escape, so the key ends here; the other keys keep QDialog's
// handling.
void ModalWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MoveTo(QWidget* window, int left, int top) {
    window->move(Twips(left), Twips(top));
}

}  // namespace tolvane::ui
