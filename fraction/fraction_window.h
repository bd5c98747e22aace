#pragma once
// frm21 "分数表示寸法の換算": converts a fractional inch dimension. What differs from the decimal
// converter: its controls (two input kinds for the specified tolerance, the input frame switched
// with the dimension rows), its table of states, its panel layouts with the "又は" limits and
// the method text, and its Execute.

#include <array>
#include <functional>

#include "fraction/fraction_execute.h"
#include "rules/work_values.h"
#include "ui/converter_window.h"

class QCheckBox;
class QLabel;

namespace tolvane {

class FractionWindow : public ui::ConverterWindow {
    Q_OBJECT
public:
    // openHelp opens the help window frm22 over the given window; it may be empty.
    FractionWindow(QWidget* owner, WorkValues& values, std::function<void(QWidget*)> openHelp);

    // Output panel operations: the converted panel fra_ans and the unconverted panel fra_tra.
    void ClearConvertedPanel();
    void ClearRawPanel();
    void ShowConvertedSymmetric();
    void ShowConvertedSymmetricOrLimits();
    void ShowConvertedAsymmetricOrLimits();
    void ShowConvertedSingle();
    void ShowConvertedLimits();
    void ShowRawSymmetric();
    void ShowRawAsymmetric();
    void ShowRawSingle();
    void ShowRawLimits();

private:
    void buildControls();
    void connectHandlers();

    ConverterStates statesAfter(Choice choice) const override;
    void apply(const ConverterStates& states) override;
    void execute() override;

    // The group setters that apply() runs.
    void setDimension(DimensionState state);
    void setGeneralTolerance(bool enabled);
    void setSpecified(SpecifiedState state);
    void setOneSided(OneSidedState state);
    void setMemo(bool shown);

    FractionInputs readInputs() const;
    void showResult(const FractionResult& result);

    ui::Frame* fra_dt = nullptr;
    ui::Frame* fra_tt = nullptr;
    ui::Frame* fra_mm = nullptr;
    ui::Frame* fra_in = nullptr;
    ui::Frame* fra_dim = nullptr;
    ui::Frame* fra_tg = nullptr;
    ui::Frame* fra_ts = nullptr;
    ui::Frame* fra_one = nullptr;

    ui::OptionButton* opt_dt21 = nullptr;
    ui::OptionButton* opt_dt22 = nullptr;
    ui::OptionButton* opt_tt21 = nullptr;
    ui::OptionButton* opt_tt22 = nullptr;
    ui::OptionButton* opt_tt23 = nullptr;
    ui::OptionButton* opt_mm21 = nullptr;
    ui::OptionButton* opt_mm22 = nullptr;
    std::array<ui::OptionButton*, 4> opt_tg{};  // opt_tg21 to opt_tg24
    std::array<ui::InputBox*, 4> txt_tg{};      // txt_tg21 to txt_tg24

    QLabel* lbl_dim21 = nullptr;
    QLabel* lbl_dim22 = nullptr;
    ui::InputBox* txt_dim21 = nullptr;
    ui::InputBox* txt_dim22 = nullptr;

    ui::OptionButton* opt_ts21 = nullptr;
    ui::InputBox* txt_ts23 = nullptr;
    ui::OptionButton* opt_ts22 = nullptr;
    QLabel* lbl_ts21 = nullptr;
    QLabel* lbl_ts22 = nullptr;
    ui::InputBox* txt_ts21 = nullptr;
    ui::InputBox* txt_ts22 = nullptr;
    QCheckBox* chk_one21 = nullptr;
    ui::OptionButton* opt_one21 = nullptr;
    ui::OptionButton* opt_one22 = nullptr;

    QLabel* lbl_me22 = nullptr;  // the memo
};

}  // namespace tolvane
