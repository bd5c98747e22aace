#pragma once
// frm11 "少数表示寸法の換算": converts a decimal inch dimension. The window keeps its whole state
// in its controls and changes it only through its group and panel operations; each event
// handler applies its operations in a fixed order.

#include <array>
#include <functional>
#include <initializer_list>

#include "decimal/decimal_execute.h"
#include "ui/controls.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tolvane {

class DecimalWindow : public ui::ModalWindow {
    Q_OBJECT
public:
    // openHelp opens the help window frm12 over the given window; it may be empty.
    DecimalWindow(QWidget* owner, std::function<void(QWidget*)> openHelp);

    // Group operations.
    void EnableToleranceType();
    void DisableToleranceType();
    void EnableMaxMin();
    void DisableMaxMin();
    void EnableInput();
    void DisableInput();
    void DisableDimension();
    void EnableDimensionSingle();
    void EnableDimensionLimits();
    void RestoreDimensionSingle();
    void DisableGeneralTolerance();
    void EnableGeneralTolerance();
    void DisableSpecifiedTolerance();
    void EnableSpecifiedTolerance();
    void DisableOneSided();
    void EnableOneSided();
    void EnableSideChoice();
    void DisableSymmetric();
    void EnableSymmetricCheck();
    void EnableSymmetricValue();
    void HideMemo();
    void ShowMemo();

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

    void ResetWindow();

private:
    void buildControls();
    void connectHandlers();

    // Event handlers.
    void dimensionStandardClicked();
    void dimensionLimitsClicked();
    void generalToleranceClicked();
    void specifiedToleranceClicked();
    void maxMinClicked();
    void maxOrMinClicked();
    void oneSidedClicked();
    void symmetricClicked();
    void plusSideClicked();
    void minusSideClicked();
    void clearPanels();
    void execute();
    void help();
    void exitWindow();

    DecimalInputs readInputs() const;
    void showLayout(PanelLayout layout);
    void showRawLayout(PanelLayout layout);
    void writeResult(const DecimalResult& result);
    static void keepRows(std::array<ui::PanelRow, 4>& panel, std::initializer_list<int> rows);

    std::function<void(QWidget*)> m_openHelp;

    ui::Frame* fra_dt = nullptr;
    ui::Frame* fra_tt = nullptr;
    ui::Frame* fra_mm = nullptr;
    ui::Frame* fra_in = nullptr;
    ui::Frame* fra_dim = nullptr;
    ui::Frame* fra_tg = nullptr;
    ui::Frame* fra_ts = nullptr;
    ui::Frame* fra_one = nullptr;
    ui::Frame* fra_out1 = nullptr;
    ui::Frame* fra_out2 = nullptr;

    ui::OptionButton* opt_dt11 = nullptr;
    ui::OptionButton* opt_dt12 = nullptr;
    ui::OptionButton* opt_tt11 = nullptr;
    ui::OptionButton* opt_tt12 = nullptr;
    ui::OptionButton* opt_tt13 = nullptr;
    ui::OptionButton* opt_mm11 = nullptr;
    ui::OptionButton* opt_mm12 = nullptr;
    std::array<ui::OptionButton*, 4> opt_tg{};
    ui::OptionButton* opt_one11 = nullptr;
    ui::OptionButton* opt_one12 = nullptr;
    QCheckBox* chk_one11 = nullptr;
    QCheckBox* chk_syn11 = nullptr;

    QLabel* lbl_dim11 = nullptr;
    QLabel* lbl_dim12 = nullptr;
    std::array<QLabel*, 4> lbl_tg{};
    QLabel* lbl_ts11 = nullptr;
    QLabel* lbl_ts12 = nullptr;
    QLabel* lbl_12 = nullptr;

    ui::InputBox* txt_dim11 = nullptr;
    ui::InputBox* txt_dim12 = nullptr;
    std::array<ui::InputBox*, 4> txt_tg{};
    ui::InputBox* txt_ts11 = nullptr;
    ui::InputBox* txt_ts12 = nullptr;
    ui::InputBox* txt_syn11 = nullptr;

    std::array<ui::PanelRow, 4> out1{};  // rows 1 to 4 of the converted panel
    ui::PanelRow out1Method;             // lbl_out1_15 and txt_out1_15
    std::array<ui::PanelRow, 4> out2{};  // rows 1 to 4 of the unconverted panel

    QPushButton* cmd11 = nullptr;
    QPushButton* cmd12 = nullptr;
    QPushButton* cms13 = nullptr;
    QPushButton* cmd14 = nullptr;
};

}  // namespace tolvane
