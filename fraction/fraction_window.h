#pragma once
// frm21: the fraction converter. The choices on the left, the fraction inputs in the middle, the
// converted and unconverted panels on the right; Execute, Clear, Help and Exit below them.

#include <array>
#include <functional>

#include "rules/work_values.h"
#include "ui/controls.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tolvane {

struct FractionResult;

class FractionWindow : public ui::ModalWindow {
    Q_OBJECT
public:
    FractionWindow(QWidget* owner, WorkValues& values, std::function<void(QWidget*)> openHelp);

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
    void FormLoad();
    // Event handlers.
    void ClickNominal();               // opt_dt21
    void ClickLimits();                // opt_dt22
    void ClickGeneral();               // opt_tt21
    void ClickSpecified();             // opt_tt22
    void ClickMaxMinType();            // opt_tt23
    void ClickMaxOrMin();              // opt_mm21, opt_mm22
    void ClickSymmetricInput();        // opt_ts21
    void ClickSeparateInput();         // opt_ts22
    void ClickOneSided(bool checked);  // chk_one21
    void ClickPlusSide();              // opt_one21
    void ClickMinusSide();             // opt_one22
    void ClearPanels();                // opt_tg21 to opt_tg24, clicks into the input boxes
    void Execute();                    // cmd21
    void OpenHelp();                   // cmd23
    void ExitWindow();                 // cmd24

    void BuildControls();
    void ConnectHandlers();
    void WriteResult(const FractionResult& result);
    void ShowConvertedMethodRow(const char* methodText);

    WorkValues& m_values;
    std::function<void(QWidget*)> m_openHelp;

    ui::Frame* m_fraDt = nullptr;
    ui::Frame* m_fraTt = nullptr;
    ui::Frame* m_fraMm = nullptr;
    ui::Frame* m_fraIn = nullptr;
    ui::Frame* m_fraDim = nullptr;
    ui::Frame* m_fraTg = nullptr;
    ui::Frame* m_fraTs = nullptr;
    ui::Frame* m_fraOne = nullptr;
    ui::Frame* m_fraAns = nullptr;
    ui::Frame* m_fraTra = nullptr;

    ui::OptionButton* m_optDt21 = nullptr;
    ui::OptionButton* m_optDt22 = nullptr;
    std::array<ui::OptionButton*, 3> m_optTt{};  // opt_tt21 to opt_tt23
    ui::OptionButton* m_optMm21 = nullptr;
    ui::OptionButton* m_optMm22 = nullptr;

    QLabel* m_lblDim21 = nullptr;
    QLabel* m_lblDim22 = nullptr;
    ui::InputBox* m_txtDim21 = nullptr;
    ui::InputBox* m_txtDim22 = nullptr;

    std::array<ui::OptionButton*, 4> m_optTg{};  // opt_tg21 to opt_tg24
    std::array<ui::InputBox*, 4> m_txtTg{};      // txt_tg21 to txt_tg24

    ui::OptionButton* m_optTs21 = nullptr;
    ui::OptionButton* m_optTs22 = nullptr;
    ui::InputBox* m_txtTs23 = nullptr;
    QLabel* m_lblTs21 = nullptr;
    QLabel* m_lblTs22 = nullptr;
    ui::InputBox* m_txtTs21 = nullptr;
    ui::InputBox* m_txtTs22 = nullptr;
    QCheckBox* m_chkOne21 = nullptr;
    ui::OptionButton* m_optOne21 = nullptr;
    ui::OptionButton* m_optOne22 = nullptr;

    QLabel* m_memo = nullptr;  // lbl_me22

    // fra_ans rows 1 to 4, 6, 7 and the method row 8; row 5 is the separator label.
    std::array<ui::PanelRow, 9> m_ans{};  // indexed by row number; [0] and [5] unused
    QLabel* m_separator = nullptr;        // lbl_ans25
    std::array<ui::PanelRow, 5> m_tra{};  // fra_tra rows 1 to 4, indexed by row number

    QPushButton* m_cmd21 = nullptr;
    QPushButton* m_cmd22 = nullptr;
    QPushButton* m_cmd23 = nullptr;
    QPushButton* m_cmd24 = nullptr;
};

}  // namespace tolvane
