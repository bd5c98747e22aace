#include "fraction/fraction_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "fraction/fraction_execute.h"
#include "ui/message_box.h"

namespace tolvane {

using namespace ui;

namespace {

const QString kDimensionCaption = QStringLiteral("寸法値 ：");
const QString kUpperCaption = QStringLiteral("上限値 ：");
const QString kLowerCaption = QStringLiteral("下限値 ：");
const QString kPlusCaption = QStringLiteral("+公差 ：");
const QString kMinusCaption = QStringLiteral("-公差 ：");
const QString kSymmetricCaption = QStringLiteral("±公差 ：");
const QString kMaxCaption = QStringLiteral("MAX値 ：");
const QString kMethodCaption = QStringLiteral("換算方法 ：");
const char* const kRoundMethod = "3桁目を4捨5入し2桁表示";
const char* const kCutMethod = "3桁目を切捨て2桁表示";
const QString kMemoText = QStringLiteral("入力形式は、\"分子/分母\"として下さい。");
const QColor kMemoGreen(192, 255, 192);

constexpr int kRowLabelWidth = 960;  // row labels end where their boxes begin
constexpr int kRowBoxWidth = 1575;

void OffThenEnabled(OptionButton* option, bool enabled) {
    option->setChecked(false);
    option->setEnabled(enabled);
}

void ClearBox(InputBox* box, bool takesInput) {
    box->clear();
    box->setTakesInput(takesInput);
}

std::string Text(const InputBox* box) {
    return box->text().toStdString();
}

}  // namespace

FractionWindow::FractionWindow(QWidget* owner, WorkValues& values,
                               std::function<void(QWidget*)> openHelp)
    : ModalWindow(owner, "frm21", QStringLiteral("分数表示寸法の換算"), 11460, 6450, true),
      m_values(values),
      m_openHelp(std::move(openHelp)) {
    BuildControls();
    ConnectHandlers();
    FormLoad();
}

void FractionWindow::BuildControls() {
    m_fraDt = MakeFrame(this, "fra_dt", QStringLiteral(" 寸法タイプ "), 240, 240, 1815, 1215);
    m_optDt21 = MakeOption(m_fraDt, "opt_dt21", QStringLiteral("標準寸法"), 240, 360, 1455);
    m_optDt22 = MakeOption(m_fraDt, "opt_dt22", QStringLiteral("上下限界寸法"), 240, 720, 1455);

    m_fraTt = MakeFrame(this, "fra_tt", QStringLiteral(" 公差タイプ "), 240, 1680, 1815, 1455);
    m_optTt[0] = MakeOption(m_fraTt, "opt_tt21", QStringLiteral("一般公差"), 240, 360, 1215);
    m_optTt[1] = MakeOption(m_fraTt, "opt_tt22", QStringLiteral("指定公差"), 240, 720, 1215);
    m_optTt[2] = MakeOption(m_fraTt, "opt_tt23", QStringLiteral("MAX/NIM"), 240, 1080, 1215);

    m_fraMm = MakeFrame(this, "fra_mm", QStringLiteral(" MAX or MIN "), 240, 3360, 1815, 1215);
    m_optMm21 = MakeOption(m_fraMm, "opt_mm21", QStringLiteral("MAX"), 240, 360, 855);
    m_optMm22 = MakeOption(m_fraMm, "opt_mm22", QStringLiteral("MIN"), 240, 720, 855);

    m_fraIn = MakeFrame(this, "fra_in", QStringLiteral(" 入力値(インチ) "), 2280, 240, 5295, 5415);

    m_fraDim = MakeFrame(m_fraIn, "fra_dim", QStringLiteral(" 寸法 "), 240, 360, 4815, 1335);
    m_lblDim21 = MakeLabel(m_fraDim, "lbl_dim21", kDimensionCaption, 720, 360, 975);
    m_txtDim21 = MakeInputBox(m_fraDim, "txt_dim21", 1680, 360, 1575);
    m_lblDim22 = MakeLabel(m_fraDim, "lbl_dim22", kLowerCaption, 720, 840, 975);
    m_txtDim22 = MakeInputBox(m_fraDim, "txt_dim22", 1680, 840, 1575);

    m_fraTg = MakeFrame(m_fraIn, "fra_tg", QStringLiteral(" 一般公差 "), 240, 1920, 2295, 3375);
    static constexpr std::array<const char*, 4> kTgOptions{"opt_tg21", "opt_tg22", "opt_tg23",
                                                           "opt_tg24"};
    static constexpr std::array<const char*, 4> kTgBoxes{"txt_tg21", "txt_tg22", "txt_tg23",
                                                         "txt_tg24"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 480 + 600 * static_cast<int>(i);
        m_optTg[i] = MakeOption(m_fraTg, kTgOptions[i], QStringLiteral("±"), 240, top, 735);
        m_txtTg[i] = MakeInputBox(m_fraTg, kTgBoxes[i], 840, top, 1215);
    }

    m_fraTs = MakeFrame(m_fraIn, "fra_ts", QStringLiteral("指定公差"), 2760, 1920, 2295, 3375);
    m_optTs21 = MakeOption(m_fraTs, "opt_ts21", QStringLiteral("±公差入力"), 120, 240, 1695);
    m_txtTs23 = MakeInputBox(m_fraTs, "txt_ts23", 840, 480, 1215);
    m_optTs22 = MakeOption(m_fraTs, "opt_ts22", QStringLiteral("+/-別公差入力"), 120, 960, 1695);
    m_lblTs21 = MakeLabel(m_fraTs, "lbl_ts21", QStringLiteral("+公差"), 240, 1320, 615);
    m_txtTs21 = MakeInputBox(m_fraTs, "txt_ts21", 840, 1320, 1215);
    m_lblTs22 = MakeLabel(m_fraTs, "lbl_ts22", QStringLiteral("-公差"), 240, 1680, 615);
    m_txtTs22 = MakeInputBox(m_fraTs, "txt_ts22", 840, 1680, 1215);
    m_fraOne = MakeFrame(m_fraTs, "fra_one", QStringLiteral(" 片側指定 "), 240, 2040, 1935, 1215);
    m_chkOne21 = MakeCheck(m_fraOne, "chk_one21", QStringLiteral("利用する"), 240, 240, 1215);
    m_optOne21 = MakeOption(m_fraOne, "opt_one21", QStringLiteral("+側のみ"), 600, 600, 1095);
    m_optOne22 = MakeOption(m_fraOne, "opt_one22", QStringLiteral("-側のみ"), 600, 840, 1095);

    m_memo = MakeLabel(this, "lbl_me22", kMemoText, 2400, 6000, 4335);
    m_memo->setAlignment(Qt::AlignCenter);
    m_memo->setAutoFillBackground(true);

    m_fraAns = MakeFrame(this, "fra_ans", QStringLiteral(" 換算値(ミリ) "), 7800, 240, 3375, 3495);
    struct RowPlace {
        int row;
        const char* label;
        const char* box;
        const QString* caption;
        int top;
    };
    const std::array<RowPlace, 6> ansRows{{{1, "lbl_ans21", "txt_ans21", &kDimensionCaption, 360},
                                           {2, "lbl_ans22", "txt_ans22", &kLowerCaption, 720},
                                           {3, "lbl_ans23", "txt_ans23", &kPlusCaption, 1200},
                                           {4, "lbl_ans24", "txt_ans24", &kMinusCaption, 1560},
                                           {6, "lbl_ans26", "txt_ans26", &kUpperCaption, 2160},
                                           {7, "lbl_ans27", "txt_ans27", &kLowerCaption, 2520}}};
    for (const RowPlace& place : ansRows) {
        auto& row = m_ans[static_cast<std::size_t>(place.row)];
        row.label =
            MakeLabel(m_fraAns, place.label, *place.caption, 240, place.top, kRowLabelWidth);
        row.box = MakeResultBox(m_fraAns, place.box, 1200, place.top, kRowBoxWidth);
    }
    m_separator = MakeLabel(m_fraAns, "lbl_ans25", QStringLiteral("----------- 又は ----------"),
                            600, 1920, 2535);
    m_ans[8].label = MakeLabel(m_fraAns, "lbl_ans28", kMethodCaption, 120, 2880, 1335);
    m_ans[8].box = MakeResultBox(m_fraAns, "txt_ans28", 120, 3120, 3135);
    m_ans[8].box->setAlignment(Qt::AlignCenter);

    m_fraTra =
        MakeFrame(this, "fra_tra", QStringLiteral(" 未換算値(ミリ) "), 7800, 3840, 3375, 1815);
    const std::array<RowPlace, 4> traRows{{{1, "lbl_tra21", "txt_tra21", &kDimensionCaption, 240},
                                           {2, "lbl_tra22", "txt_tra22", &kLowerCaption, 600},
                                           {3, "lbl_tra23", "txt_tra23", &kPlusCaption, 1080},
                                           {4, "lbl_tra24", "txt_tra24", &kMinusCaption, 1440}}};
    for (const RowPlace& place : traRows) {
        auto& row = m_tra[static_cast<std::size_t>(place.row)];
        row.label = MakeLabel(m_fraTra, place.label, *place.caption, 240, place.top, 1080);
        row.box = MakeResultBox(m_fraTra, place.box, 1320, place.top, kRowBoxWidth);
    }

    m_cmd21 = MakeButton(this, "cmd21", QStringLiteral("実行"), 6960, 5880, 975, 495);
    m_cmd22 = MakeButton(this, "cmd22", QStringLiteral("クリア"), 8040, 5880, 975, 495);
    m_cmd23 = MakeButton(this, "cmd23", QStringLiteral("ヘルプ"), 9120, 5880, 975, 495);
    m_cmd24 = MakeButton(this, "cmd24", QStringLiteral("終了"), 10200, 5880, 975, 495);
}

// Handlers run for the user's own actions only: turnedOn, clicked and mouseClicked are never
// raised by a value that an operation sets.
void FractionWindow::ConnectHandlers() {
    connect(m_optDt21, &OptionButton::turnedOn, this, &FractionWindow::ClickNominal);
    connect(m_optDt22, &OptionButton::turnedOn, this, &FractionWindow::ClickLimits);
    connect(m_optTt[0], &OptionButton::turnedOn, this, &FractionWindow::ClickGeneral);
    connect(m_optTt[1], &OptionButton::turnedOn, this, &FractionWindow::ClickSpecified);
    connect(m_optTt[2], &OptionButton::turnedOn, this, &FractionWindow::ClickMaxMinType);
    connect(m_optMm21, &OptionButton::turnedOn, this, &FractionWindow::ClickMaxOrMin);
    connect(m_optMm22, &OptionButton::turnedOn, this, &FractionWindow::ClickMaxOrMin);
    connect(m_optTs21, &OptionButton::turnedOn, this, &FractionWindow::ClickSymmetricInput);
    connect(m_optTs22, &OptionButton::turnedOn, this, &FractionWindow::ClickSeparateInput);
    connect(m_chkOne21, &QCheckBox::clicked, this, &FractionWindow::ClickOneSided);
    connect(m_optOne21, &OptionButton::turnedOn, this, &FractionWindow::ClickPlusSide);
    connect(m_optOne22, &OptionButton::turnedOn, this, &FractionWindow::ClickMinusSide);
    for (OptionButton* slot : m_optTg)
        connect(slot, &OptionButton::turnedOn, this, &FractionWindow::ClearPanels);
    for (InputBox* box : {m_txtDim21, m_txtDim22, m_txtTg[0], m_txtTg[1], m_txtTg[2], m_txtTg[3],
                          m_txtTs21, m_txtTs22, m_txtTs23})
        connect(box, &InputBox::mouseClicked, this, &FractionWindow::ClearPanels);
    connect(m_cmd21, &QPushButton::clicked, this, &FractionWindow::Execute);
    connect(m_cmd22, &QPushButton::clicked, this, &FractionWindow::ResetWindow);
    connect(m_cmd23, &QPushButton::clicked, this, &FractionWindow::OpenHelp);
    connect(m_cmd24, &QPushButton::clicked, this, &FractionWindow::ExitWindow);
}

// ---- Group operations ----

void FractionWindow::EnableToleranceType() {
    m_fraTt->setFrameEnabled(true);
    for (OptionButton* option : m_optTt) OffThenEnabled(option, true);
}

void FractionWindow::DisableToleranceType() {
    m_fraTt->setFrameEnabled(false);
    for (OptionButton* option : m_optTt) OffThenEnabled(option, false);
}

void FractionWindow::EnableMaxMin() {
    m_fraMm->setFrameEnabled(true);
    OffThenEnabled(m_optMm21, true);
    OffThenEnabled(m_optMm22, true);
}

void FractionWindow::DisableMaxMin() {
    m_fraMm->setFrameEnabled(false);
    OffThenEnabled(m_optMm21, false);
    OffThenEnabled(m_optMm22, false);
}

void FractionWindow::DisableDimension() {
    m_fraIn->setFrameEnabled(false);
    m_fraDim->setFrameEnabled(false);
    m_lblDim21->setText(kDimensionCaption);
    m_lblDim21->setEnabled(false);
    m_lblDim22->setVisible(false);
    ClearBox(m_txtDim21, false);
    m_txtDim22->clear();
    m_txtDim22->setVisible(false);
}

void FractionWindow::EnableDimensionSingle() {
    m_fraIn->setFrameEnabled(true);
    m_fraDim->setFrameEnabled(true);
    m_lblDim21->setText(kDimensionCaption);
    m_lblDim21->setEnabled(true);
    m_lblDim22->setVisible(false);
    ClearBox(m_txtDim21, true);
    m_txtDim22->clear();
    m_txtDim22->setVisible(false);
}

void FractionWindow::EnableDimensionLimits() {
    m_fraIn->setFrameEnabled(true);
    m_fraDim->setFrameEnabled(true);
    m_lblDim21->setText(kUpperCaption);
    m_lblDim21->setEnabled(true);
    m_lblDim22->setVisible(true);
    ClearBox(m_txtDim21, true);
    ClearBox(m_txtDim22, true);
    m_txtDim22->setVisible(true);
}

void FractionWindow::DisableGeneralTolerance() {
    m_fraTg->setFrameEnabled(false);
    for (OptionButton* option : m_optTg) OffThenEnabled(option, false);
    for (InputBox* box : m_txtTg) ClearBox(box, false);
}

void FractionWindow::EnableGeneralTolerance() {
    m_fraTg->setFrameEnabled(true);
    for (OptionButton* option : m_optTg) OffThenEnabled(option, true);
    for (InputBox* box : m_txtTg) ClearBox(box, true);
}

void FractionWindow::DisableSpecifiedTolerance() {
    m_fraTs->setFrameEnabled(false);
    OffThenEnabled(m_optTs21, false);
    ClearBox(m_txtTs23, false);
    OffThenEnabled(m_optTs22, false);
    m_lblTs21->setEnabled(false);
    m_lblTs22->setEnabled(false);
    ClearBox(m_txtTs21, false);
    ClearBox(m_txtTs22, false);
}

void FractionWindow::EnableSpecifiedTolerance() {
    m_fraTs->setFrameEnabled(true);
    OffThenEnabled(m_optTs21, true);
    ClearBox(m_txtTs23, false);
    OffThenEnabled(m_optTs22, true);
    m_lblTs21->setEnabled(false);
    m_lblTs22->setEnabled(false);
    ClearBox(m_txtTs21, false);
    ClearBox(m_txtTs22, false);
}

void FractionWindow::ShowSymmetricInput() {
    m_fraTs->setFrameEnabled(true);
    ClearBox(m_txtTs23, true);
    m_lblTs21->setEnabled(false);
    m_lblTs22->setEnabled(false);
    ClearBox(m_txtTs21, false);
    ClearBox(m_txtTs22, false);
}

void FractionWindow::ShowSeparateInput() {
    m_fraTs->setFrameEnabled(true);
    ClearBox(m_txtTs23, false);
    m_lblTs21->setEnabled(true);
    m_lblTs22->setEnabled(true);
    ClearBox(m_txtTs21, true);
    ClearBox(m_txtTs22, true);
}

void FractionWindow::DisableOneSided() {
    m_fraOne->setFrameEnabled(false);
    m_chkOne21->setChecked(false);
    m_chkOne21->setEnabled(false);
    OffThenEnabled(m_optOne21, false);
    OffThenEnabled(m_optOne22, false);
}

void FractionWindow::EnableOneSided() {
    m_fraOne->setFrameEnabled(true);
    m_chkOne21->setChecked(false);
    m_chkOne21->setEnabled(true);
    OffThenEnabled(m_optOne21, false);
    OffThenEnabled(m_optOne22, false);
}

void FractionWindow::EnableSideChoice() {
    OffThenEnabled(m_optOne21, true);
    OffThenEnabled(m_optOne22, true);
}

// Both memo operations also give the memo its pale green and its text back.
void FractionWindow::HideMemo() {
    QPalette p = m_memo->palette();
    p.setColor(QPalette::Window, kMemoGreen);
    m_memo->setPalette(p);
    m_memo->setText(kMemoText);
    m_memo->setVisible(false);
}

void FractionWindow::ShowMemo() {
    QPalette p = m_memo->palette();
    p.setColor(QPalette::Window, kMemoGreen);
    m_memo->setPalette(p);
    m_memo->setText(kMemoText);
    m_memo->setVisible(true);
}

// ---- Output panel operations ----

void FractionWindow::ClearConvertedPanel() {
    m_fraAns->setFrameEnabled(false);
    m_ans[1].label->setText(kDimensionCaption);
    m_ans[3].label->setText(kPlusCaption);
    m_separator->setVisible(false);
    for (std::size_t row : {1U, 2U, 3U, 4U, 6U, 7U, 8U}) HidePanelRow(m_ans[row], true);
    // The hidden method box keeps the rounding text, not an empty one.
    m_ans[8].box->setText(QString::fromUtf8(kRoundMethod));
}

void FractionWindow::ClearRawPanel() {
    m_fraTra->setFrameEnabled(false);
    m_tra[1].label->setText(kDimensionCaption);
    m_tra[3].label->setText(kPlusCaption);
    for (std::size_t row = 1; row <= 4; ++row) HidePanelRow(m_tra[row], true);
}

void FractionWindow::ShowConvertedMethodRow(const char* methodText) {
    ShowPanelRow(m_ans[8], kMethodCaption);
    m_ans[8].box->setText(QString::fromUtf8(methodText));
}

void FractionWindow::ShowConvertedSymmetric() {
    m_fraAns->setFrameEnabled(true);
    ShowPanelRow(m_ans[1], kDimensionCaption);
    ShowPanelRow(m_ans[3], kSymmetricCaption);
    ShowConvertedMethodRow(kRoundMethod);
}

void FractionWindow::ShowConvertedSymmetricOrLimits() {
    m_fraAns->setFrameEnabled(true);
    ShowPanelRow(m_ans[1], kDimensionCaption);
    ShowPanelRow(m_ans[3], kSymmetricCaption);
    m_separator->setVisible(true);
    ShowPanelRow(m_ans[6], kUpperCaption);
    ShowPanelRow(m_ans[7], kLowerCaption);
    ShowConvertedMethodRow(kRoundMethod);
}

void FractionWindow::ShowConvertedAsymmetricOrLimits() {
    m_fraAns->setFrameEnabled(true);
    ShowPanelRow(m_ans[1], kDimensionCaption);
    ShowPanelRow(m_ans[3], kPlusCaption);
    ShowPanelRow(m_ans[4], kMinusCaption);
    m_separator->setVisible(true);
    ShowPanelRow(m_ans[6], kUpperCaption);
    ShowPanelRow(m_ans[7], kLowerCaption);
    ShowConvertedMethodRow(kRoundMethod);
}

void FractionWindow::ShowConvertedSingle() {
    m_fraAns->setFrameEnabled(true);
    ShowPanelRow(m_ans[1], kMaxCaption);
    ShowConvertedMethodRow(kCutMethod);
}

void FractionWindow::ShowConvertedLimits() {
    m_fraAns->setFrameEnabled(true);
    ShowPanelRow(m_ans[1], kUpperCaption);
    ShowPanelRow(m_ans[2], kLowerCaption);
    ShowConvertedMethodRow(kRoundMethod);
}

void FractionWindow::ShowRawSymmetric() {
    m_fraTra->setFrameEnabled(true);
    ShowPanelRow(m_tra[1], kDimensionCaption);
    ShowPanelRow(m_tra[3], kSymmetricCaption);
}

void FractionWindow::ShowRawAsymmetric() {
    m_fraTra->setFrameEnabled(true);
    ShowPanelRow(m_tra[1], kDimensionCaption);
    ShowPanelRow(m_tra[3], kPlusCaption);
    ShowPanelRow(m_tra[4], kMinusCaption);
}

void FractionWindow::ShowRawSingle() {
    m_fraTra->setFrameEnabled(true);
    ShowPanelRow(m_tra[1], kDimensionCaption);
}

void FractionWindow::ShowRawLimits() {
    m_fraTra->setFrameEnabled(true);
    ShowPanelRow(m_tra[1], kUpperCaption);
    ShowPanelRow(m_tra[2], kLowerCaption);
}

void FractionWindow::ResetWindow() {
    m_optDt21->setChecked(false);
    m_optDt22->setChecked(false);
    DisableToleranceType();
    DisableMaxMin();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    HideMemo();
}

// ---- Event handlers ----

void FractionWindow::FormLoad() {
    ResetWindow();
}

void FractionWindow::ClickNominal() {
    EnableToleranceType();
    DisableMaxMin();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    HideMemo();
}

void FractionWindow::ClickLimits() {
    DisableToleranceType();
    DisableMaxMin();
    EnableDimensionLimits();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::ClickGeneral() {
    DisableMaxMin();
    EnableDimensionSingle();
    EnableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::ClickSpecified() {
    DisableMaxMin();
    EnableDimensionSingle();
    DisableGeneralTolerance();
    EnableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::ClickMaxMinType() {
    EnableMaxMin();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    HideMemo();
}

void FractionWindow::ClickMaxOrMin() {
    EnableDimensionSingle();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::ClickSymmetricInput() {
    ShowSymmetricInput();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
}

void FractionWindow::ClickSeparateInput() {
    ShowSeparateInput();
    EnableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
}

void FractionWindow::ClickOneSided(bool checked) {
    ClearConvertedPanel();
    ClearRawPanel();
    if (checked) {
        EnableSideChoice();
    } else {
        EnableOneSided();
        ShowSeparateInput();
    }
}

void FractionWindow::ClickPlusSide() {
    ClearConvertedPanel();
    ClearRawPanel();
    ClearBox(m_txtTs21, true);
    m_txtTs22->setEnabled(false);
    m_txtTs22->setText(QStringLiteral("0"));
    m_txtTs22->setGrey();
}

void FractionWindow::ClickMinusSide() {
    ClearConvertedPanel();
    ClearRawPanel();
    m_txtTs21->setEnabled(false);
    m_txtTs21->setText(QStringLiteral("0"));
    m_txtTs21->setGrey();
    ClearBox(m_txtTs22, true);
}

void FractionWindow::ClearPanels() {
    ClearConvertedPanel();
    ClearRawPanel();
}

void FractionWindow::Execute() {
    FractionInputs in;
    in.nominal = m_optDt21->isChecked();
    in.limits = m_optDt22->isChecked();
    in.general = m_optTt[0]->isChecked();
    in.specified = m_optTt[1]->isChecked();
    in.maxMin = m_optTt[2]->isChecked();
    in.max = m_optMm21->isChecked();
    in.min = m_optMm22->isChecked();
    for (std::size_t i = 0; i < 4; ++i) {
        in.slotOn[i] = m_optTg[i]->isChecked();
        in.slotText[i] = Text(m_txtTg[i]);
    }
    in.dimText = Text(m_txtDim21);
    in.lowerText = Text(m_txtDim22);
    in.symmetricInput = m_optTs21->isChecked();
    in.separateInput = m_optTs22->isChecked();
    in.symmetricText = Text(m_txtTs23);
    in.plusText = Text(m_txtTs21);
    in.minusText = Text(m_txtTs22);
    in.oneSided = m_chkOne21->isChecked();
    in.plusSide = m_optOne21->isChecked();
    in.minusSide = m_optOne22->isChecked();

    const FractionOutcome outcome = ExecuteFraction(in, m_values);
    if (outcome.message) {
        ShowMessage(*outcome.message, this);
        return;
    }
    WriteResult(outcome.result);
}

// One converted layout and its texts, then one unconverted layout and its texts.
void FractionWindow::WriteResult(const FractionResult& result) {
    switch (result.converted) {
        case ConvertedLayout::Symmetric:
            ShowConvertedSymmetric();
            break;
        case ConvertedLayout::SymmetricOrLimits:
            ShowConvertedSymmetricOrLimits();
            break;
        case ConvertedLayout::AsymmetricOrLimits:
            ShowConvertedAsymmetricOrLimits();
            break;
        case ConvertedLayout::Single:
            ShowConvertedSingle();
            break;
        case ConvertedLayout::Limits:
            ShowConvertedLimits();
            break;
    }
    for (const auto& [row, text] : result.convertedTexts)
        m_ans.at(static_cast<std::size_t>(row)).box->setText(QString::fromStdString(text));
    if (result.methodText) m_ans[8].box->setText(QString::fromStdString(*result.methodText));
    if (result.row1Caption) m_ans[1].label->setText(QString::fromStdString(*result.row1Caption));

    switch (result.raw) {
        case RawLayout::Symmetric:
            ShowRawSymmetric();
            break;
        case RawLayout::Asymmetric:
            ShowRawAsymmetric();
            break;
        case RawLayout::Single:
            ShowRawSingle();
            break;
        case RawLayout::Limits:
            ShowRawLimits();
            break;
    }
    for (const auto& [row, text] : result.rawTexts)
        m_tra.at(static_cast<std::size_t>(row)).box->setText(QString::fromStdString(text));
}

void FractionWindow::OpenHelp() {
    if (m_openHelp) m_openHelp(this);
}

// Unloads the window: the modal loop ends and the opener goes on.
void FractionWindow::ExitWindow() {
    close();
}

}  // namespace tolvane
