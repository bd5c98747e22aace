#pragma once
// frm21: the fraction converter. The choices on the left, the fraction inputs in the middle, the
// converted and unconverted panels on the right; execute, Clear, Help and Exit below them.

#include <array>
#include <functional>
#include <initializer_list>

#include "ui/controls.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tolvane {

struct FractionResult;

class FractionWindow : public ui::ModalWindow {
    Q_OBJECT
public:
    FractionWindow(QWidget* owner, std::function<void(QWidget*)> openHelp);

    // Group operations.
    void EnableToleranceType();
    void DisableToleranceType();
    void EnableMaxMin();
    void DisableMaxMin();
    void DisableDimension();
    void EnableDimensionSingle();
    void EnableDimensionLimits();
    void DisableGeneralTolerance();
    void EnableGeneralTolerance();
    void DisableSpecifiedTolerance();
    void EnableSpecifiedTolerance();
    void ShowSymmetricInput();
    void ShowSeparateInput();
    void DisableOneSided();
    void EnableOneSided();
    void EnableSideChoice();
    void HideMemo();
    void ShowMemo();

    // Output panel operations.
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

    void ResetWindow();

private:
    void formLoad();
    // Event handlers.
    void clickNominal();               // opt_dt21
    void clickLimits();                // opt_dt22
    void clickGeneral();               // opt_tt21
    void clickSpecified();             // opt_tt22
    void clickMaxMinType();            // opt_tt23
    void clickMaxOrMin();              // opt_mm21, opt_mm22
    void clickSymmetricInput();        // opt_ts21
    void clickSeparateInput();         // opt_ts22
    void clickOneSided(bool checked);  // chk_one21
    void clickPlusSide();              // opt_one21
    void clickMinusSide();             // opt_one22
    void clearPanels();                // opt_tg21 to opt_tg24, clicks into the input boxes
    void execute();                    // cmd21
    void openHelp();                   // cmd23
    void exitWindow();                 // cmd24

    void buildControls();
    void connectHandlers();
    void writeResult(const FractionResult& result);
    void showConvertedMethodRow(const char* methodText);
    void keepConvertedRows(std::initializer_list<std::size_t> rows, bool orLimits);
    void keepRawRows(std::initializer_list<std::size_t> rows);

    std::function<void(QWidget*)> m_openHelp;

    ui::Frame* fra_dt = nullptr;
    ui::Frame* fra_tt = nullptr;
    ui::Frame* fra_mm = nullptr;
    ui::Frame* fra_in = nullptr;
    ui::Frame* fra_dim = nullptr;
    ui::Frame* fra_tg = nullptr;
    ui::Frame* fra_ts = nullptr;
    ui::Frame* fra_one = nullptr;
    ui::Frame* fra_ans = nullptr;
    ui::Frame* fra_tra = nullptr;

    ui::OptionButton* opt_dt21 = nullptr;
    ui::OptionButton* opt_dt22 = nullptr;
    std::array<ui::OptionButton*, 3> opt_tt{};  // opt_tt21 to opt_tt23
    ui::OptionButton* opt_mm21 = nullptr;
    ui::OptionButton* opt_mm22 = nullptr;

    QLabel* lbl_dim21 = nullptr;
    QLabel* lbl_dim22 = nullptr;
    ui::InputBox* txt_dim21 = nullptr;
    ui::InputBox* txt_dim22 = nullptr;

    std::array<ui::OptionButton*, 4> opt_tg{};  // opt_tg21 to opt_tg24
    std::array<ui::InputBox*, 4> txt_tg{};      // txt_tg21 to txt_tg24

    ui::OptionButton* opt_ts21 = nullptr;
    ui::OptionButton* opt_ts22 = nullptr;
    ui::InputBox* txt_ts23 = nullptr;
    QLabel* lbl_ts21 = nullptr;
    QLabel* lbl_ts22 = nullptr;
    ui::InputBox* txt_ts21 = nullptr;
    ui::InputBox* txt_ts22 = nullptr;
    QCheckBox* chk_one21 = nullptr;
    ui::OptionButton* opt_one21 = nullptr;
    ui::OptionButton* opt_one22 = nullptr;

    QLabel* lbl_me22 = nullptr;  // the memo

    // fra_ans rows 1 to 4, 6, 7 and the method row 8; row 5 is the separator label.
    std::array<ui::PanelRow, 9> ans{};  // indexed by row number; [0] and [5] unused
    QLabel* lbl_ans25 = nullptr;        // the "又は" separator
    std::array<ui::PanelRow, 5> tra{};  // fra_tra rows 1 to 4, indexed by row number

    QPushButton* cmd21 = nullptr;
    QPushButton* cmd22 = nullptr;
    QPushButton* cmd23 = nullptr;
    QPushButton* cmd24 = nullptr;
};

}  // namespace tolvane
