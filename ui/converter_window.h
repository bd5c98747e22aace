#pragma once
// What both converter windows share: the converted and the unconverted result panel, the four
// buttons (Execute, Clear, Help, Exit), and the rules every event follows. A choice puts the
// window's groups in the states of the window's table and clears both panels; every change of
// an input box's text clears them too, so no result stands beside inputs it was not computed
// from; and the focus stays on the control the user worked.

#include <QPointer>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "rules/work_values.h"
#include "ui/controls.h"
#include "ui/converter_states.h"

class QCheckBox;
class QLabel;

namespace tolvane::ui {

// A row of a panel as a layout shows it: its number (the last digit of its controls' names),
// its caption and the text of its box.
struct ShownRow {
    int row = 0;
    QString caption;
    QString text;
};

// What a panel shows: these rows, and the separator line or not.
struct PanelContent {
    std::vector<ShownRow> rows;
    bool separator = false;
};

// An output panel: its frame, its numbered rows, the separator line if it has one.
class ResultPanel {
public:
    Frame* frame = nullptr;
    QLabel* separator = nullptr;
    bool greyWhenHidden = false;  // hidden boxes grey too, or only emptied and disabled
    // The captions, and a box text, that clearing gives back.
    std::vector<std::pair<int, QString>> clearedCaptions;
    std::pair<int, QString> clearedText{0, QString()};

    void addRow(int row, const PanelRow& controls) { m_rows.emplace_back(row, controls); }
    const PanelRow& row(int row) const;

    // The frame disabled, every row hidden with an empty box.
    void clear();
    // The frame enabled; the content's rows shown with their captions and texts, every other
    // row hidden and emptied, so no row of an earlier result stands beside the new one.
    void show(const PanelContent& content);

private:
    std::vector<std::pair<int, PanelRow>> m_rows;
};

// The names of a converter's four buttons and where the first stands; the others follow it
// in a row.
struct ButtonNames {
    const char* execute;
    const char* clear;
    const char* help;
    const char* exit;
    int left;
    int top;
};

class ConverterWindow : public ModalWindow {
    Q_OBJECT
public:
    // Both dimension-type options off and every group disabled, both panels cleared.
    void ResetWindow();

protected:
    // openHelp opens the window's help window over it; it may be empty.
    ConverterWindow(QWidget* owner, const char* name, const QString& caption, int clientWidth,
                    int clientHeight, WorkValues& values, std::function<void(QWidget*)> openHelp);

    // Made after every other control, so that Tab reaches them last.
    void buildButtons(const ButtonNames& names);
    // Every change of the box's text clears both panels, and so does a click into it when
    // clickClears.
    void watchInput(InputBox* box, bool clickClears);
    void offer(OptionButton* option, Choice choice);
    void offer(QCheckBox* check, Choice checked, Choice unchecked);

    // The window's table, and the setters that put its groups in those states.
    virtual ConverterStates statesAfter(Choice choice) const = 0;
    virtual void apply(const ConverterStates& states) = 0;
    // Reads the controls, runs the window's Execute, and shows its message or its result.
    virtual void execute() = 0;

    // Lays both panels out and writes the result, both appearing at once.
    void writeResult(const PanelContent& converted, const PanelContent& raw);
    void clearPanels();

    WorkValues& m_values;
    ResultPanel m_converted;
    ResultPanel m_raw;

private:
    void choose(Choice choice);
    void keepFocus(QWidget* used);
    void inputEdited();
    void help();
    void exitWindow();

    std::function<void(QWidget*)> m_openHelp;
    bool m_settingControls = false;  // a text the window sets itself clears nothing
};

// The options turned off, then enabled or disabled, with their frame.
void SetOptionGroup(Frame* frame, std::initializer_list<OptionButton*> options, bool enabled);

}  // namespace tolvane::ui
