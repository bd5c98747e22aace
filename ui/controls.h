#pragma once
// Building windows: every control is made with its name (its objectName), its caption and its
// place in twips; secondary windows open modally, afresh for each opening.

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ui/frame.h"
#include "ui/input_box.h"
#include "ui/option_button.h"
#include "ui/window_design.h"

class QCheckBox;
class QLabel;

namespace tolvane::ui {

inline constexpr int kLabelHeight = 255;  // twips
inline constexpr int kBoxHeight = 270;
inline constexpr int kOptionHeight = 255;

// Names the widget and places it at left,top with width × height, all in twips.
void Place(QWidget* widget, const char* name, int left, int top, int width, int height);

// A command button that Enter presses while it has the focus, as Space does. It never becomes
// the default button, so Enter in a text box presses nothing.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    PushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height = kLabelHeight);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);
OptionButton* MakeOption(QWidget* parent, const char* name, const QString& caption, int left,
                         int top, int width, int height = kOptionHeight);
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height = kOptionHeight);
Frame* MakeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height);
InputBox* MakeInputBox(QWidget* parent, const char* name, int left, int top, int width,
                       int height = kBoxHeight);
ResultBox* MakeResultBox(QWidget* parent, const char* name, int left, int top, int width,
                         int height = kBoxHeight);

// A UTF-8 caption of the windows' tables.
inline QString Caption(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The same, with the name, caption and place of the control in the window's table.
QLabel* MakeLabel(QWidget* parent, const design::Control& control);
QPushButton* MakeButton(QWidget* parent, const design::Control& control);
OptionButton* MakeOption(QWidget* parent, const design::Control& control);
QCheckBox* MakeCheck(QWidget* parent, const design::Control& control);
Frame* MakeFrame(QWidget* parent, const design::Control& control);
InputBox* MakeInputBox(QWidget* parent, const design::Control& control);
ResultBox* MakeResultBox(QWidget* parent, const design::Control& control);
QLabel* MakeMemo(QWidget* parent, const design::Control& control);
// Names the widget and places it as the table says.
void Place(QWidget* widget, const design::Control& control);

// Fills the widget's background with the colour, whatever its state, and gives it the fixed
// dark text that reads on that light colour under any palette, a dark one too.
void SetBackground(QWidget* widget, const QColor& colour);

// The label names the box for assistive technology: it becomes the box's buddy, and the box's
// accessible name is the label's caption without its closing "：" ("寸法値 ：" names it
// "寸法値"). SetCaption changes a label's caption and renames its box with it.
void NameBoxAfter(QLabel* label, QWidget* box);
void SetCaption(QLabel* label, const QString& caption);

// A memo line: centred text on a coloured background.
QLabel* MakeMemo(QWidget* parent, const char* name, const QString& caption, const QColor& colour,
                 int left, int top, int width);

// One row of an output panel: its label and its result box.
struct PanelRow {
    QLabel* label = nullptr;
    ResultBox* box = nullptr;
};

// The row appears with the caption and an empty, enabled, white box.
void ShowPanelRow(const PanelRow& row, const QString& caption);
// The row's label and box hidden, the box emptied and disabled; grey where the window asks.
void HidePanelRow(const PanelRow& row, bool greyBox);

// The title bar of a dialog: caption and close box; minimise and maximise only when sizable.
Qt::WindowFlags DialogFlags(bool sizable);

// While it lives, the given panels are hidden, so that the rows a result shows in them appear
// with them at once when it ends. Whenever a widget appears Qt asks the window system where the
// pointer is, a round trip that costs more than the rest of a row; this way each panel asks
// once. A panel that is hidden already or holds the keyboard focus is left as it is.
class ShowTogether {
public:
    explicit ShowTogether(std::initializer_list<QWidget*> panels);
    ~ShowTogether();
    ShowTogether(const ShowTogether&) = delete;
    ShowTogether& operator=(const ShowTogether&) = delete;

private:
    std::vector<QWidget*> m_hidden;
};

// Base of every window but the main one: a modal window owned by the window that opens it.
// Escape does not close it (only its own button and the close box do).
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    ModalWindow(QWidget* owner, const char* name, const QString& caption, int clientWidth,
                int clientHeight, bool sizable);
    // The name, caption and size of the window's table.
    ModalWindow(QWidget* owner, const design::Window& design, bool sizable);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Creates the window afresh, shows it modally and destroys it when it closes, so each opening
// starts in the window's start-up state. The caller waits until then.
template <typename Window, typename... Args>
void OpenModal(QWidget* owner, Args&&... args) {
    Window window(owner, std::forward<Args>(args)...);
    window.exec();
}

// Places a top-level window on the screen at left,top in twips.
void MoveTo(QWidget* window, int left, int top);

}  // namespace tolvane::ui
