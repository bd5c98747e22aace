#pragma once
// frm11 "少数表示寸法の換算": converts a decimal inch dimension. What differs from the fraction
// converter: its controls (the "±" check box, the input frame switched on its own), its table
// of states, its panel layouts and its Execute.

#include <array>
#include <functional>

#include "decimal/decimal_execute.h"
#include "rules/work_values.h"
#include "ui/converter_window.h"

class QCheckBox;
class QLabel;

namespace tolvane {

class DecimalWindow : public ui::ConverterWindow {
    Q_OBJECT
public:
    // openHelp opens the help window frm12 over the given window; it may be empty.
    DecimalWindow(QWidget* owner, WorkValues& values, std::function<void(QWidget*)> openHelp);

    // Output panel operations: the converted panel fra_out1 and the unconverted panel fra_out2.
    void ClearConvertedPanel();
    void ClearRawPanel();
    void ShowConvertedSymmetric();
    void ShowConvertedAsymmetric();
    void ShowConvertedLimits();
    void ShowConvertedSingle();
    void ShowRawSymmetric();
    void ShowRawAsymmetric();
    void ShowRawLimits();
    void ShowRawSingle();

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
    void setSymmetric(SymmetricState state);
    void setMemo(bool shown);

    DecimalInputs readInputs() const;
    void showResult(const DecimalResult& result);

    ui::Frame* fra_dt = nullptr;
    ui::Frame* fra_tt = nullptr;
    ui::Frame* fra_mm = nullptr;
    ui::Frame* fra_in = nullptr;
    ui::Frame* fra_dim = nullptr;
    ui::Frame* fra_tg = nullptr;
    ui::Frame* fra_ts = nullptr;
    ui::Frame* fra_one = nullptr;

    ui::OptionButton* opt_dt11 = nullptr;
    ui::OptionButton* opt_dt12 = nullptr;
    ui::OptionButton* opt_tt11 = nullptr;
    ui::OptionButton* opt_tt12 = nullptr;
    ui::OptionButton* opt_tt13 = nullptr;
    ui::OptionButton* opt_mm11 = nullptr;
    ui::OptionButton* opt_mm12 = nullptr;
    std::array<ui::OptionButton*, 4> opt_tg{};  // opt_tg11 to opt_tg14
    std::array<QLabel*, 4> lbl_tg{};            // lbl_tg11 to lbl_tg14
    std::array<ui::InputBox*, 4> txt_tg{};      // txt_tg11 to txt_tg14

    QLabel* lbl_dim11 = nullptr;
    QLabel* lbl_dim12 = nullptr;
    ui::InputBox* txt_dim11 = nullptr;
    ui::InputBox* txt_dim12 = nullptr;

    QLabel* lbl_ts11 = nullptr;
    QLabel* lbl_ts12 = nullptr;
    ui::InputBox* txt_ts11 = nullptr;
    ui::InputBox* txt_ts12 = nullptr;
    QCheckBox* chk_one11 = nullptr;
    ui::OptionButton* opt_one11 = nullptr;
    ui::OptionButton* opt_one12 = nullptr;
    QCheckBox* chk_syn11 = nullptr;
    ui::InputBox* txt_syn11 = nullptr;

    QLabel* lbl_12 = nullptr;  // the memo
};

}  // namespace tolvane
