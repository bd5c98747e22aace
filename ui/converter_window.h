#pragma once
// What both converter windows share: the converted and the unconverted result panel, the four
// buttons (Execute, Clear, Help, Exit), the controls read into the inputs of the window's
// Execute, and the rules every event follows. A choice puts the window's groups in the states of
// the window's table and clears both panels; every change of an input box's text clears them
// too, so no result stands beside inputs it was not computed from; and the focus stays on the
// control the user worked.

#include <QColor>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"
#include "rules/converter_inputs.h"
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

// A row of a panel that shows one value of a result: its number, its caption, what the value
// means.
struct MeaningRow {
    int row = 0;
    QString caption;
    Field field = Field::Dimension;
};

// The rows with their captions; with texts, each row with the text of its meaning.
PanelContent ContentOf(const std::vector<MeaningRow>& rows, const FieldTexts* texts = nullptr);

// The first entry of a window's table of layouts that fits; none is a fault of the table.
template <typename Entry, std::size_t N, typename Fits>
const Entry& EntryWhere(const std::array<Entry, N>& table, Fits fits) {
    for (const Entry& entry : table)
        if (fits(entry)) return entry;
    qFatal("no layout of the window's table fits");
}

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

// Where a window puts its dimension rows: the frame fra_dim at 240,360 in fra_in, its two rows
// 480 apart, each a label and a box.
struct DimensionPlaces {
    int frameHeight;
    int labelLeft;
    int labelWidth;
    int boxLeft;
    int boxWidth;
};

// Where a window puts its four general-tolerance slots: the frame fra_tg at 240,frameTop in
// fra_in, and a row for each slot from top 480: an option, a "±" label where labelLeft is not
// 0, and a box.
struct SlotPlaces {
    int frameTop;
    int frameWidth;
    int frameHeight;
    int rowSpacing;
    int optionLeft;
    int optionWidth;
    int labelLeft;
    int boxLeft;
    int boxWidth;
};

// Where a window puts the controls both converters have, from the choice frames (which stand
// alike in both) to the slots.
struct InputPlaces {
    char digit;             // the window's digit in the names: '1' gives opt_dt11, '2' opt_dt21
    QString maxMinCaption;  // the third tolerance type's
    QString inputCaption;   // fra_in at 2280,240, 5295 wide
    int inputHeight;
    DimensionPlaces dimension;
    std::array<QString, 4> slotCaptions;
    SlotPlaces slotPlaces;
};

using StateTable = ConverterStates (*)(Choice);
using ExecuteFunction = ConversionOutcome (*)(const ConverterInputs&, Arithmetic);

class ConverterWindow : public ModalWindow {
    Q_OBJECT
protected:
    // The table gives the groups' states for each choice; run is the window's Execute,
    // called in single precision on what the controls hold; openHelp opens the window's help
    // window over it and may be empty.
    ConverterWindow(QWidget* owner, const char* name, const QString& caption, int clientWidth,
                    int clientHeight, StateTable table, ExecuteFunction run,
                    std::function<void(QWidget*)> openHelp);

    // The controls both converters have, named with the window's digit, in the order Tab
    // reaches them: the choices, fra_in with the dimension rows and the slots.
    void buildInputs(const InputPlaces& places);
    // The "+公差" and "-公差" rows in fra_ts (made by the window), 360 apart from the top given.
    void buildSideBoxes(int top, int labelWidth, int boxWidth);
    void buildOneSided(Frame* parent, int left, int top, int width, int sideHeight);
    void buildMemo(const char* name, const QString& text, const QColor& colour, int left, int top);
    // The converted panel's method row: its caption at 120,top, its box, centred, 240 below.
    void buildMethodRow(int row, const char* labelName, const char* boxName, const QString& caption,
                        int top, int labelWidth, int labelHeight, int boxWidth);
    // Made after every other control, so that Tab reaches them last.
    void buildButtons(const ButtonNames& names);

    // Once every control is made: the choices and boxes both converters have are connected, and
    // the window takes its opening state (Form_Load).
    void open();
    // Every change of the box's text clears both panels, and so does a click into it when
    // clickClears.
    void watchInput(InputBox* box, bool clickClears);
    void offer(OptionButton* option, Choice choice);
    void offer(QCheckBox* check, Choice checked, Choice unchecked);

    // The setters of the groups that differ between the converters; the side choices of the
    // specified tolerance (PlusOnly, MinusOnly) are alike and set here.
    virtual void setSpecified(SpecifiedState state) = 0;
    virtual void setSymmetric(SymmetricState) {}
    // Shows a result of the window's Execute in its panels.
    virtual void showResult(const ConversionResult& result) = 0;

    // The "+公差" and "-公差" rows take input, or are empty and grey.
    void setSideBoxes(bool takeInput);

    // Lays both panels out and writes the result, both appearing at once.
    void writeResult(const PanelContent& converted, const PanelContent& raw);

    ResultPanel m_converted;
    ResultPanel m_raw;

    Frame* fra_dt = nullptr;
    Frame* fra_tt = nullptr;
    Frame* fra_mm = nullptr;
    Frame* fra_in = nullptr;  // made by the window
    Frame* fra_dim = nullptr;
    Frame* fra_tg = nullptr;
    Frame* fra_one = nullptr;
    std::array<OptionButton*, 2> opt_dt{};  // 標準寸法, 上下限界寸法
    std::array<OptionButton*, 3> opt_tt{};  // 一般公差, 指定公差, MAX/MIN
    std::array<OptionButton*, 2> opt_mm{};  // MAX, MIN
    std::array<QLabel*, 2> lbl_dim{};
    std::array<InputBox*, 2> txt_dim{};  // the dimension or the upper limit, the lower limit
    std::array<OptionButton*, 4> opt_tg{};
    std::array<InputBox*, 4> txt_tg{};
    std::vector<QLabel*> lbl_tg;  // the slots' labels, where the window has them
    Frame* fra_ts = nullptr;      // made by the window
    std::array<QLabel*, 2> lbl_ts{};
    std::array<InputBox*, 2> txt_ts{};      // the plus and the minus tolerance
    InputBox* txt_syn = nullptr;            // the ± tolerance, made by the window
    QCheckBox* chk_syn = nullptr;           // "±", the decimal window's
    std::array<OptionButton*, 2> opt_ts{};  // ±公差入力, +/-別公差入力: the fraction window's
    QCheckBox* chk_one = nullptr;
    std::array<OptionButton*, 2> opt_one{};  // +側のみ, -側のみ
    QLabel* lbl_memo = nullptr;

private:
    // Both dimension-type options off and every group disabled, both panels cleared: the
    // opening state, and what the Clear button gives.
    void ResetWindow();
    void buildChoices(const QString& maxMinCaption);
    void buildDimension(const DimensionPlaces& places);
    void buildSlots(const std::array<QString, 4>& captions, const SlotPlaces& places);
    void choose(Choice choice);
    void apply(const ConverterStates& states);
    void setDimension(DimensionState state);
    void setGeneralTolerance(bool enabled);
    void useOneSide(bool plusSide);
    void setOneSided(OneSidedState state);
    void setMemo(bool shown);
    void keepFocus(QWidget* used);
    void inputEdited();
    void clearPanels();
    void help();
    void exitWindow();
    // What the window's Execute reads: every choice and box text.
    ConverterInputs readInputs() const;
    // Runs the window's Execute and shows its message or its result.
    void execute();

    StateTable m_table;
    ExecuteFunction m_execute;
    std::function<void(QWidget*)> m_openHelp;
    char m_digit = '0';
    QColor m_memoColour;
    QString m_memoText;
    bool m_settingControls = false;  // a text the window sets itself clears nothing
};

// The options turned off, then enabled or disabled, with their frame.
void SetOptionGroup(Frame* frame, std::initializer_list<OptionButton*> options, bool enabled);

}  // namespace tolvane::ui
