#include "fraction/fraction_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "fraction/fraction_execute.h"
#include "fraction/fraction_method_texts.h"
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
const QString kMemoText = QStringLiteral("入力形式は、\"分子/分母\"として下さい。");
const QColor kMemoGreen(192, 255, 192);

constexpr int kRowLabelWidth = 960;  // row labels end where their boxes begin
constexpr int kRowBoxWidth = 1575;

std::string Text(const InputBox* box) {
    return box->text().toStdString();
}

}  // namespace

FractionWindow::FractionWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ModalWindow(owner, "frm21", QStringLiteral("分数表示寸法の換算"), 11460, 6450, true),
      m_openHelp(std::move(openHelp)) {
    buildControls();
    connectHandlers();
    formLoad();
}

void FractionWindow::buildControls() {
    fra_dt = MakeFrame(this, "fra_dt", QStringLiteral(" 寸法タイプ "), 240, 240, 1815, 1215);
    opt_dt21 = MakeOption(fra_dt, "opt_dt21", QStringLiteral("標準寸法"), 240, 360, 1455);
    opt_dt22 = MakeOption(fra_dt, "opt_dt22", QStringLiteral("上下限界寸法"), 240, 720, 1455);

    fra_tt = MakeFrame(this, "fra_tt", QStringLiteral(" 公差タイプ "), 240, 1680, 1815, 1455);
    opt_tt[0] = MakeOption(fra_tt, "opt_tt21", QStringLiteral("一般公差"), 240, 360, 1215);
    opt_tt[1] = MakeOption(fra_tt, "opt_tt22", QStringLiteral("指定公差"), 240, 720, 1215);
    opt_tt[2] = MakeOption(fra_tt, "opt_tt23", QStringLiteral("MAX/NIM"), 240, 1080, 1215);

    fra_mm = MakeFrame(this, "fra_mm", QStringLiteral(" MAX or MIN "), 240, 3360, 1815, 1215);
    opt_mm21 = MakeOption(fra_mm, "opt_mm21", QStringLiteral("MAX"), 240, 360, 855);
    opt_mm22 = MakeOption(fra_mm, "opt_mm22", QStringLiteral("MIN"), 240, 720, 855);

    fra_in = MakeFrame(this, "fra_in", QStringLiteral(" 入力値(インチ) "), 2280, 240, 5295, 5415);

    fra_dim = MakeFrame(fra_in, "fra_dim", QStringLiteral(" 寸法 "), 240, 360, 4815, 1335);
    lbl_dim21 = MakeLabel(fra_dim, "lbl_dim21", kDimensionCaption, 720, 360, 975);
    txt_dim21 = MakeInputBox(fra_dim, "txt_dim21", 1680, 360, 1575);
    lbl_dim22 = MakeLabel(fra_dim, "lbl_dim22", kLowerCaption, 720, 840, 975);
    txt_dim22 = MakeInputBox(fra_dim, "txt_dim22", 1680, 840, 1575);
    NameBoxAfter(lbl_dim21, txt_dim21);
    NameBoxAfter(lbl_dim22, txt_dim22);

    fra_tg = MakeFrame(fra_in, "fra_tg", QStringLiteral(" 一般公差 "), 240, 1920, 2295, 3375);
    static constexpr std::array<const char*, 4> kTgOptions{"opt_tg21", "opt_tg22", "opt_tg23",
                                                           "opt_tg24"};
    static constexpr std::array<const char*, 4> kTgBoxes{"txt_tg21", "txt_tg22", "txt_tg23",
                                                         "txt_tg24"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 480 + 600 * static_cast<int>(i);
        opt_tg[i] = MakeOption(fra_tg, kTgOptions[i], QStringLiteral("±"), 240, top, 735);
        txt_tg[i] = MakeInputBox(fra_tg, kTgBoxes[i], 840, top, 1215);
        // Every slot's caption is "±": its place tells them apart.
        txt_tg[i]->setAccessibleName(QStringLiteral("一般公差 %1").arg(i + 1));
    }

    fra_ts = MakeFrame(fra_in, "fra_ts", QStringLiteral("指定公差"), 2760, 1920, 2295, 3375);
    opt_ts21 = MakeOption(fra_ts, "opt_ts21", QStringLiteral("±公差入力"), 120, 240, 1695);
    txt_ts23 = MakeInputBox(fra_ts, "txt_ts23", 840, 480, 1215);
    txt_ts23->setAccessibleName(QStringLiteral("±公差"));
    opt_ts22 = MakeOption(fra_ts, "opt_ts22", QStringLiteral("+/-別公差入力"), 120, 960, 1695);
    lbl_ts21 = MakeLabel(fra_ts, "lbl_ts21", QStringLiteral("+公差"), 240, 1320, 615);
    txt_ts21 = MakeInputBox(fra_ts, "txt_ts21", 840, 1320, 1215);
    lbl_ts22 = MakeLabel(fra_ts, "lbl_ts22", QStringLiteral("-公差"), 240, 1680, 615);
    txt_ts22 = MakeInputBox(fra_ts, "txt_ts22", 840, 1680, 1215);
    NameBoxAfter(lbl_ts21, txt_ts21);
    NameBoxAfter(lbl_ts22, txt_ts22);
    fra_one = MakeFrame(fra_ts, "fra_one", QStringLiteral(" 片側指定 "), 240, 2040, 1935, 1215);
    chk_one21 = MakeCheck(fra_one, "chk_one21", QStringLiteral("利用する"), 240, 240, 1215);
    opt_one21 = MakeOption(fra_one, "opt_one21", QStringLiteral("+側のみ"), 600, 600, 1095);
    opt_one22 = MakeOption(fra_one, "opt_one22", QStringLiteral("-側のみ"), 600, 840, 1095);

    lbl_me22 = MakeMemo(this, "lbl_me22", kMemoText, kMemoGreen, 2400, 6000, 4335);

    fra_ans = MakeFrame(this, "fra_ans", QStringLiteral(" 換算値(ミリ) "), 7800, 240, 3375, 3495);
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
        auto& row = ans[static_cast<std::size_t>(place.row)];
        row.label = MakeLabel(fra_ans, place.label, *place.caption, 240, place.top, kRowLabelWidth);
        row.box = MakeResultBox(fra_ans, place.box, 1200, place.top, kRowBoxWidth);
        NameBoxAfter(row.label, row.box);
    }
    lbl_ans25 = MakeLabel(fra_ans, "lbl_ans25", QStringLiteral("----------- 又は ----------"), 600,
                          1920, 2535);
    ans[8].label = MakeLabel(fra_ans, "lbl_ans28", kMethodCaption, 120, 2880, 1335);
    ans[8].box = MakeResultBox(fra_ans, "txt_ans28", 120, 3120, 3135);
    ans[8].box->setAlignment(Qt::AlignCenter);
    NameBoxAfter(ans[8].label, ans[8].box);

    fra_tra =
        MakeFrame(this, "fra_tra", QStringLiteral(" 未換算値(ミリ) "), 7800, 3840, 3375, 1815);
    const std::array<RowPlace, 4> traRows{{{1, "lbl_tra21", "txt_tra21", &kDimensionCaption, 240},
                                           {2, "lbl_tra22", "txt_tra22", &kLowerCaption, 600},
                                           {3, "lbl_tra23", "txt_tra23", &kPlusCaption, 1080},
                                           {4, "lbl_tra24", "txt_tra24", &kMinusCaption, 1440}}};
    for (const RowPlace& place : traRows) {
        auto& row = tra[static_cast<std::size_t>(place.row)];
        row.label = MakeLabel(fra_tra, place.label, *place.caption, 240, place.top, 1080);
        row.box = MakeResultBox(fra_tra, place.box, 1320, place.top, kRowBoxWidth);
        NameBoxAfter(row.label, row.box);
    }

    cmd21 = MakeButton(this, "cmd21", QStringLiteral("実行"), 6960, 5880, 975, 495);
    cmd22 = MakeButton(this, "cmd22", QStringLiteral("クリア"), 8040, 5880, 975, 495);
    cmd23 = MakeButton(this, "cmd23", QStringLiteral("ヘルプ"), 9120, 5880, 975, 495);
    cmd24 = MakeButton(this, "cmd24", QStringLiteral("終了"), 10200, 5880, 975, 495);
}

// Handlers run for the user's own actions only: turnedOn, clicked and mouseClicked are never
// raised by a value that an operation sets.
void FractionWindow::connectHandlers() {
    connect(opt_dt21, &OptionButton::turnedOn, this, &FractionWindow::clickNominal);
    connect(opt_dt22, &OptionButton::turnedOn, this, &FractionWindow::clickLimits);
    connect(opt_tt[0], &OptionButton::turnedOn, this, &FractionWindow::clickGeneral);
    connect(opt_tt[1], &OptionButton::turnedOn, this, &FractionWindow::clickSpecified);
    connect(opt_tt[2], &OptionButton::turnedOn, this, &FractionWindow::clickMaxMinType);
    connect(opt_mm21, &OptionButton::turnedOn, this, &FractionWindow::clickMaxOrMin);
    connect(opt_mm22, &OptionButton::turnedOn, this, &FractionWindow::clickMaxOrMin);
    connect(opt_ts21, &OptionButton::turnedOn, this, &FractionWindow::clickSymmetricInput);
    connect(opt_ts22, &OptionButton::turnedOn, this, &FractionWindow::clickSeparateInput);
    connect(chk_one21, &QCheckBox::clicked, this, &FractionWindow::clickOneSided);
    connect(opt_one21, &OptionButton::turnedOn, this, &FractionWindow::clickPlusSide);
    connect(opt_one22, &OptionButton::turnedOn, this, &FractionWindow::clickMinusSide);
    for (OptionButton* slot : opt_tg)
        connect(slot, &OptionButton::turnedOn, this, &FractionWindow::clearPanels);
    for (InputBox* box : {txt_dim21, txt_dim22, txt_tg[0], txt_tg[1], txt_tg[2], txt_tg[3],
                          txt_ts21, txt_ts22, txt_ts23})
        connect(box, &InputBox::mouseClicked, this, &FractionWindow::clearPanels);
    connect(cmd21, &QPushButton::clicked, this, &FractionWindow::execute);
    connect(cmd22, &QPushButton::clicked, this, &FractionWindow::ResetWindow);
    connect(cmd23, &QPushButton::clicked, this, &FractionWindow::openHelp);
    connect(cmd24, &QPushButton::clicked, this, &FractionWindow::exitWindow);
}

// ---- Group operations ----

void FractionWindow::EnableToleranceType() {
    fra_tt->setFrameEnabled(true);
    TurnOffThenEnable({opt_tt[0], opt_tt[1], opt_tt[2]}, true);
}

void FractionWindow::DisableToleranceType() {
    fra_tt->setFrameEnabled(false);
    TurnOffThenEnable({opt_tt[0], opt_tt[1], opt_tt[2]}, false);
}

void FractionWindow::EnableMaxMin() {
    fra_mm->setFrameEnabled(true);
    TurnOffThenEnable({opt_mm21, opt_mm22}, true);
}

void FractionWindow::DisableMaxMin() {
    fra_mm->setFrameEnabled(false);
    TurnOffThenEnable({opt_mm21, opt_mm22}, false);
}

void FractionWindow::DisableDimension() {
    fra_in->setFrameEnabled(false);
    fra_dim->setFrameEnabled(false);
    SetCaption(lbl_dim21, kDimensionCaption);
    lbl_dim21->setEnabled(false);
    lbl_dim22->setVisible(false);
    ClearBox(txt_dim21, false);
    txt_dim22->clear();
    txt_dim22->setVisible(false);
}

void FractionWindow::EnableDimensionSingle() {
    fra_in->setFrameEnabled(true);
    fra_dim->setFrameEnabled(true);
    SetCaption(lbl_dim21, kDimensionCaption);
    lbl_dim21->setEnabled(true);
    lbl_dim22->setVisible(false);
    ClearBox(txt_dim21, true);
    txt_dim22->clear();
    txt_dim22->setVisible(false);
}

void FractionWindow::EnableDimensionLimits() {
    fra_in->setFrameEnabled(true);
    fra_dim->setFrameEnabled(true);
    SetCaption(lbl_dim21, kUpperCaption);
    lbl_dim21->setEnabled(true);
    lbl_dim22->setVisible(true);
    ClearBox(txt_dim21, true);
    ClearBox(txt_dim22, true);
    txt_dim22->setVisible(true);
}

void FractionWindow::DisableGeneralTolerance() {
    fra_tg->setFrameEnabled(false);
    TurnOffThenEnable({opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, false);
    for (InputBox* box : txt_tg) ClearBox(box, false);
}

void FractionWindow::EnableGeneralTolerance() {
    fra_tg->setFrameEnabled(true);
    TurnOffThenEnable({opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, true);
    for (InputBox* box : txt_tg) ClearBox(box, true);
}

void FractionWindow::DisableSpecifiedTolerance() {
    fra_ts->setFrameEnabled(false);
    TurnOffThenEnable({opt_ts21}, false);
    ClearBox(txt_ts23, false);
    TurnOffThenEnable({opt_ts22}, false);
    lbl_ts21->setEnabled(false);
    lbl_ts22->setEnabled(false);
    ClearBox(txt_ts21, false);
    ClearBox(txt_ts22, false);
}

void FractionWindow::EnableSpecifiedTolerance() {
    fra_ts->setFrameEnabled(true);
    TurnOffThenEnable({opt_ts21}, true);
    ClearBox(txt_ts23, false);
    TurnOffThenEnable({opt_ts22}, true);
    lbl_ts21->setEnabled(false);
    lbl_ts22->setEnabled(false);
    ClearBox(txt_ts21, false);
    ClearBox(txt_ts22, false);
}

void FractionWindow::ShowSymmetricInput() {
    fra_ts->setFrameEnabled(true);
    ClearBox(txt_ts23, true);
    lbl_ts21->setEnabled(false);
    lbl_ts22->setEnabled(false);
    ClearBox(txt_ts21, false);
    ClearBox(txt_ts22, false);
}

void FractionWindow::ShowSeparateInput() {
    fra_ts->setFrameEnabled(true);
    ClearBox(txt_ts23, false);
    lbl_ts21->setEnabled(true);
    lbl_ts22->setEnabled(true);
    ClearBox(txt_ts21, true);
    ClearBox(txt_ts22, true);
}

void FractionWindow::DisableOneSided() {
    fra_one->setFrameEnabled(false);
    chk_one21->setChecked(false);
    chk_one21->setEnabled(false);
    TurnOffThenEnable({opt_one21, opt_one22}, false);
}

void FractionWindow::EnableOneSided() {
    fra_one->setFrameEnabled(true);
    chk_one21->setChecked(false);
    chk_one21->setEnabled(true);
    TurnOffThenEnable({opt_one21, opt_one22}, false);
}

void FractionWindow::EnableSideChoice() {
    TurnOffThenEnable({opt_one21, opt_one22}, true);
}

// Both memo operations also give the memo its pale green and its text back.
void FractionWindow::HideMemo() {
    SetBackground(lbl_me22, kMemoGreen);
    lbl_me22->setText(kMemoText);
    lbl_me22->setVisible(false);
}

void FractionWindow::ShowMemo() {
    SetBackground(lbl_me22, kMemoGreen);
    lbl_me22->setText(kMemoText);
    lbl_me22->setVisible(true);
}

// ---- Output panel operations ----

void FractionWindow::ClearConvertedPanel() {
    fra_ans->setFrameEnabled(false);
    SetCaption(ans[1].label, kDimensionCaption);
    SetCaption(ans[3].label, kPlusCaption);
    lbl_ans25->setVisible(false);
    for (std::size_t row : {1U, 2U, 3U, 4U, 6U, 7U, 8U}) HidePanelRow(ans[row], true);
    // The hidden method box keeps the rounding text, not an empty one.
    ans[8].box->setText(QString::fromUtf8(kRoundMethodText));
}

void FractionWindow::ClearRawPanel() {
    fra_tra->setFrameEnabled(false);
    SetCaption(tra[1].label, kDimensionCaption);
    SetCaption(tra[3].label, kPlusCaption);
    for (std::size_t row = 1; row <= 4; ++row) HidePanelRow(tra[row], true);
}

void FractionWindow::showConvertedMethodRow(const char* methodText) {
    ShowPanelRow(ans[8], kMethodCaption);
    ans[8].box->setText(QString::fromUtf8(methodText));
}

// Every layout first clears and hides the rows outside it, so no row of an earlier result
// stands beside the new one. The method row belongs to every converted layout.
void FractionWindow::keepConvertedRows(std::initializer_list<std::size_t> rows, bool orLimits) {
    for (std::size_t row : {1U, 2U, 3U, 4U, 6U, 7U})
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) HidePanelRow(ans[row], true);
    if (!orLimits) lbl_ans25->setVisible(false);
}

void FractionWindow::keepRawRows(std::initializer_list<std::size_t> rows) {
    for (std::size_t row = 1; row <= 4; ++row)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) HidePanelRow(tra[row], true);
}

void FractionWindow::ShowConvertedSymmetric() {
    fra_ans->setFrameEnabled(true);
    keepConvertedRows({1, 3}, false);
    ShowPanelRow(ans[1], kDimensionCaption);
    ShowPanelRow(ans[3], kSymmetricCaption);
    showConvertedMethodRow(kRoundMethodText);
}

void FractionWindow::ShowConvertedSymmetricOrLimits() {
    fra_ans->setFrameEnabled(true);
    keepConvertedRows({1, 3, 6, 7}, true);
    ShowPanelRow(ans[1], kDimensionCaption);
    ShowPanelRow(ans[3], kSymmetricCaption);
    lbl_ans25->setVisible(true);
    ShowPanelRow(ans[6], kUpperCaption);
    ShowPanelRow(ans[7], kLowerCaption);
    showConvertedMethodRow(kRoundMethodText);
}

void FractionWindow::ShowConvertedAsymmetricOrLimits() {
    fra_ans->setFrameEnabled(true);
    keepConvertedRows({1, 3, 4, 6, 7}, true);
    ShowPanelRow(ans[1], kDimensionCaption);
    ShowPanelRow(ans[3], kPlusCaption);
    ShowPanelRow(ans[4], kMinusCaption);
    lbl_ans25->setVisible(true);
    ShowPanelRow(ans[6], kUpperCaption);
    ShowPanelRow(ans[7], kLowerCaption);
    showConvertedMethodRow(kRoundMethodText);
}

void FractionWindow::ShowConvertedSingle() {
    fra_ans->setFrameEnabled(true);
    keepConvertedRows({1}, false);
    ShowPanelRow(ans[1], kMaxCaption);
    showConvertedMethodRow(kCutMethodText);
}

void FractionWindow::ShowConvertedLimits() {
    fra_ans->setFrameEnabled(true);
    keepConvertedRows({1, 2}, false);
    ShowPanelRow(ans[1], kUpperCaption);
    ShowPanelRow(ans[2], kLowerCaption);
    showConvertedMethodRow(kRoundMethodText);
}

void FractionWindow::ShowRawSymmetric() {
    fra_tra->setFrameEnabled(true);
    keepRawRows({1, 3});
    ShowPanelRow(tra[1], kDimensionCaption);
    ShowPanelRow(tra[3], kSymmetricCaption);
}

void FractionWindow::ShowRawAsymmetric() {
    fra_tra->setFrameEnabled(true);
    keepRawRows({1, 3, 4});
    ShowPanelRow(tra[1], kDimensionCaption);
    ShowPanelRow(tra[3], kPlusCaption);
    ShowPanelRow(tra[4], kMinusCaption);
}

void FractionWindow::ShowRawSingle() {
    fra_tra->setFrameEnabled(true);
    keepRawRows({1});
    ShowPanelRow(tra[1], kDimensionCaption);
}

void FractionWindow::ShowRawLimits() {
    fra_tra->setFrameEnabled(true);
    keepRawRows({1, 2});
    ShowPanelRow(tra[1], kUpperCaption);
    ShowPanelRow(tra[2], kLowerCaption);
}

void FractionWindow::ResetWindow() {
    opt_dt21->setChecked(false);
    opt_dt22->setChecked(false);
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

void FractionWindow::formLoad() {
    ResetWindow();
}

void FractionWindow::clickNominal() {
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

void FractionWindow::clickLimits() {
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

void FractionWindow::clickGeneral() {
    DisableMaxMin();
    EnableDimensionSingle();
    EnableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::clickSpecified() {
    DisableMaxMin();
    EnableDimensionSingle();
    DisableGeneralTolerance();
    EnableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::clickMaxMinType() {
    EnableMaxMin();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    HideMemo();
}

void FractionWindow::clickMaxOrMin() {
    EnableDimensionSingle();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void FractionWindow::clickSymmetricInput() {
    ShowSymmetricInput();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
}

void FractionWindow::clickSeparateInput() {
    ShowSeparateInput();
    EnableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
}

void FractionWindow::clickOneSided(bool checked) {
    ClearConvertedPanel();
    ClearRawPanel();
    if (checked) {
        EnableSideChoice();
    } else {
        EnableOneSided();
        ShowSeparateInput();
    }
}

void FractionWindow::clickPlusSide() {
    ClearConvertedPanel();
    ClearRawPanel();
    ClearBox(txt_ts21, true);
    txt_ts22->setEnabled(false);
    txt_ts22->setText(QStringLiteral("0"));
    txt_ts22->setGrey();
}

void FractionWindow::clickMinusSide() {
    ClearConvertedPanel();
    ClearRawPanel();
    txt_ts21->setEnabled(false);
    txt_ts21->setText(QStringLiteral("0"));
    txt_ts21->setGrey();
    ClearBox(txt_ts22, true);
}

void FractionWindow::clearPanels() {
    ClearConvertedPanel();
    ClearRawPanel();
}

void FractionWindow::execute() {
    FractionInputs in;
    in.nominal = opt_dt21->isChecked();
    in.limits = opt_dt22->isChecked();
    in.general = opt_tt[0]->isChecked();
    in.specified = opt_tt[1]->isChecked();
    in.maxMin = opt_tt[2]->isChecked();
    in.max = opt_mm21->isChecked();
    in.min = opt_mm22->isChecked();
    for (std::size_t i = 0; i < 4; ++i) {
        in.slotOn[i] = opt_tg[i]->isChecked();
        in.slotText[i] = Text(txt_tg[i]);
    }
    in.dimText = Text(txt_dim21);
    in.lowerText = Text(txt_dim22);
    in.symmetricInput = opt_ts21->isChecked();
    in.separateInput = opt_ts22->isChecked();
    in.symmetricText = Text(txt_ts23);
    in.plusText = Text(txt_ts21);
    in.minusText = Text(txt_ts22);
    in.oneSided = chk_one21->isChecked();
    in.plusSide = opt_one21->isChecked();
    in.minusSide = opt_one22->isChecked();

    const FractionOutcome outcome = ExecuteFraction(in);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        ShowMessage(*message, this);
        return;
    }
    writeResult(std::get<FractionResult>(outcome));
}

// One converted layout and its texts, then one unconverted layout and its texts.
void FractionWindow::writeResult(const FractionResult& result) {
    const ShowTogether together({fra_ans, fra_tra});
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
        ans.at(static_cast<std::size_t>(row)).box->setText(QString::fromStdString(text));
    if (result.methodText) ans[8].box->setText(QString::fromStdString(*result.methodText));
    if (result.row1Caption) SetCaption(ans[1].label, QString::fromStdString(*result.row1Caption));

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
        tra.at(static_cast<std::size_t>(row)).box->setText(QString::fromStdString(text));
}

void FractionWindow::openHelp() {
    if (m_openHelp) m_openHelp(this);
}

// Unloads the window: the modal loop ends and the opener goes on.
void FractionWindow::exitWindow() {
    close();
}

}  // namespace tolvane
