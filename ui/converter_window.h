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
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/arithmetic.h"
#include "rules/conversion_result.h"
#include "rules/converter_inputs.h"
#include "ui/control_writes.h"
#include "ui/controls.h"
#include "ui/converter_states.h"
#include "ui/window_design.h"

class QCheckBox;
class QLabel;

namespace tolvane::ui {

using design::PanelContent;

// An output panel: its frame and its table.
struct ResultPanel {
    Frame* frame = nullptr;
    const design::PanelDesign* design = nullptr;
};

using StateTable = ConverterStates (*)(Choice);
using ExecuteFunction = ConversionOutcome (*)(const ConverterInputs&, Arithmetic);

class ConverterWindow : public ModalWindow {
    Q_OBJECT
protected:
    // Every control of the window's table is made, in the table's order (the order Tab reaches
    // them), and those both converters have are taken by their names with the window's digit
    // ('1' gives opt_dt11, '2' opt_dt21). The state table gives the groups' states for each
    // choice; run is the window's Execute, called in single precision on what the controls
    // hold; openHelp opens the window's help window over it and may be empty.
    ConverterWindow(QWidget* owner, const design::Window& design, char digit,
                    const design::ConverterControls& names, const design::PanelDesign& converted,
                    const design::PanelDesign& raw, StateTable table, ExecuteFunction run,
                    std::function<void(QWidget*)> openHelp);

    // The control of the table so named.
    template <typename T>
    T* control(std::string_view name) const {
        const auto found = m_made.find(name);
        return found != m_made.end() ? static_cast<T*>(found->second) : nullptr;
    }

    // Once every control is made: the choices and boxes both converters have are connected, and
    // the window takes its opening state (Form_Load).
    void open();
    // Every change of the box's text clears both panels, and so does a click into it when
    // clickClears.
    void watchInput(InputBox* box, bool clickClears);
    void offer(OptionButton* option, Choice choice);
    void offer(QCheckBox* check, Choice checked, Choice unchecked);

    // Shows a result of the window's Execute in its panels.
    virtual void showResult(const ConversionResult& result) = 0;

    // The panel shows the content: the writes its table gives, carried out.
    void showPanel(const ResultPanel& panel, const PanelContent& content);

    // Lays both panels out and writes the result, both appearing at once.
    void writeResult(const PanelContent& converted, const PanelContent& raw);

    ResultPanel m_converted;
    ResultPanel m_raw;

    Frame* fra_dt = nullptr;
    Frame* fra_tt = nullptr;
    Frame* fra_mm = nullptr;
    Frame* fra_in = nullptr;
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
    Frame* fra_ts = nullptr;
    std::array<QLabel*, 2> lbl_ts{};
    std::array<InputBox*, 2> txt_ts{};      // the plus and the minus tolerance
    InputBox* txt_syn = nullptr;            // the ± tolerance, taken by the window
    QCheckBox* chk_syn = nullptr;           // "±", the decimal window's
    std::array<OptionButton*, 2> opt_ts{};  // ±公差入力, +/-別公差入力: the fraction window's
    QCheckBox* chk_one = nullptr;
    std::array<OptionButton*, 2> opt_one{};  // +側のみ, -側のみ
    QLabel* lbl_memo = nullptr;

private:
    // Both dimension-type options off and every group disabled, both panels cleared: the
    // opening state, and what the Clear button gives.
    void ResetWindow();
    void build(const design::Window& design);
    void takePanel(ResultPanel& panel, const design::PanelDesign& design);
    void nameControls();
    QByteArray named(const char* prefix, int position) const;
    void choose(Choice choice);
    // Carries out the writes on the controls they name, in their order.
    void perform(const design::Writes& writes);
    void clearPanel(const ResultPanel& panel);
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
    const design::Window& m_design;
    const design::ConverterControls& m_names;
    std::unordered_map<std::string_view, QWidget*> m_made;  // by the table's names
    design::Writes m_writes;                                // kept, so its room is reused
    QColor m_memoColour;
    QString m_memoText;
    bool m_settingControls = false;  // a text the window sets itself clears nothing
};

}  // namespace tolvane::ui
