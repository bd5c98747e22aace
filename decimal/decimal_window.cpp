#include "decimal/decimal_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "ui/message_box.h"

namespace tolvane {

using namespace ui;

namespace {

const QString kDimensionCaption = QStringLiteral("寸法値 ：");
const QString kUpperCaption = QStringLiteral("上限値 ：");
const QString kLowerCaption = QStringLiteral("下限値 ：");
const QString kMethodCaption = QStringLiteral("変換方法 ：");

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

DecimalWindow::DecimalWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ModalWindow(owner, "frm11", QStringLiteral("少数表示寸法の換算"), 11325, 5835, true),
      m_openHelp(std::move(openHelp)) {
    buildControls();
    connectHandlers();
    ResetWindow();  // Form_Load
}

void DecimalWindow::buildControls() {
    // Choices: dimension type, tolerance type, MAX or MIN.
    fra_dt = MakeFrame(this, "fra_dt", QStringLiteral(" 寸法タイプ "), 240, 240, 1815, 1215);
    opt_dt11 = MakeOption(fra_dt, "opt_dt11", QStringLiteral("標準寸法"), 240, 360, 1455);
    opt_dt12 = MakeOption(fra_dt, "opt_dt12", QStringLiteral("上下限界寸法"), 240, 720, 1455);

    fra_tt = MakeFrame(this, "fra_tt", QStringLiteral(" 公差タイプ "), 240, 1680, 1815, 1455);
    opt_tt11 = MakeOption(fra_tt, "opt_tt11", QStringLiteral("一般公差"), 240, 360, 1215);
    opt_tt12 = MakeOption(fra_tt, "opt_tt12", QStringLiteral("指定公差"), 240, 720, 1215);
    // As high as the other options: at 180 twips the gothic caption loses its top.
    opt_tt13 = MakeOption(fra_tt, "opt_tt13", QStringLiteral("MAX/MIN"), 240, 1080, 1215);

    fra_mm = MakeFrame(this, "fra_mm", QStringLiteral(" MAX or MIN "), 240, 3360, 1815, 1215);
    opt_mm11 = MakeOption(fra_mm, "opt_mm11", QStringLiteral("MAX"), 240, 360, 855);
    opt_mm12 = MakeOption(fra_mm, "opt_mm12", QStringLiteral("MIN"), 240, 720, 855);

    // Input values, in inches.
    fra_in = MakeFrame(this, "fra_in", QStringLiteral(" 入力値 (インチ)"), 2280, 240, 5295, 4815);

    fra_dim = MakeFrame(fra_in, "fra_dim", QStringLiteral(" 寸法 "), 240, 360, 4815, 1215);
    lbl_dim11 = MakeLabel(fra_dim, "lbl_dim11", kDimensionCaption, 600, 360, 855);
    txt_dim11 = MakeInputBox(fra_dim, "txt_dim11", 1560, 360, 1815);
    lbl_dim12 = MakeLabel(fra_dim, "lbl_dim12", kLowerCaption, 600, 840, 855);
    txt_dim12 = MakeInputBox(fra_dim, "txt_dim12", 1560, 840, 1815);
    NameBoxAfter(lbl_dim11, txt_dim11);
    NameBoxAfter(lbl_dim12, txt_dim12);

    fra_tg = MakeFrame(fra_in, "fra_tg", QStringLiteral(" 一般公差 "), 240, 1800, 2655, 2895);
    static constexpr std::array<const char*, 4> kSlotCaptions{".x", ".xx", ".xxx", ".xxxx"};
    static constexpr std::array<const char*, 4> kSlotOptions{"opt_tg11", "opt_tg12", "opt_tg13",
                                                             "opt_tg14"};
    static constexpr std::array<const char*, 4> kSlotLabels{"lbl_tg11", "lbl_tg12", "lbl_tg13",
                                                            "lbl_tg14"};
    static constexpr std::array<const char*, 4> kSlotBoxes{"txt_tg11", "txt_tg12", "txt_tg13",
                                                           "txt_tg14"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 480 + 480 * static_cast<int>(i);
        opt_tg[i] = MakeOption(fra_tg, kSlotOptions[i], QString::fromLatin1(kSlotCaptions[i]), 120,
                               top, 855);
        lbl_tg[i] = MakeLabel(fra_tg, kSlotLabels[i], QStringLiteral("±"), 1080, top, 255);
        txt_tg[i] = MakeInputBox(fra_tg, kSlotBoxes[i], 1440, top, 975);
        txt_tg[i]->setAccessibleName(opt_tg[i]->text());  // the slot's caption names its value
    }

    fra_ts = MakeFrame(fra_in, "fra_ts", QStringLiteral(" 指定公差 "), 3000, 1800, 2055, 2895);
    lbl_ts11 = MakeLabel(fra_ts, "lbl_ts11", QStringLiteral("+公差"), 240, 360, 555);
    txt_ts11 = MakeInputBox(fra_ts, "txt_ts11", 840, 360, 975);
    lbl_ts12 = MakeLabel(fra_ts, "lbl_ts12", QStringLiteral("-公差"), 240, 720, 555);
    txt_ts12 = MakeInputBox(fra_ts, "txt_ts12", 840, 720, 975);
    NameBoxAfter(lbl_ts11, txt_ts11);
    NameBoxAfter(lbl_ts12, txt_ts12);
    fra_one = MakeFrame(fra_ts, "fra_one", QStringLiteral(" 片側指定 "), 120, 1080, 1815, 1215);
    chk_one11 = MakeCheck(fra_one, "chk_one11", QStringLiteral("利用する"), 240, 240, 1215);
    // 240 high: the two side options stand 240 apart.
    opt_one11 = MakeOption(fra_one, "opt_one11", QStringLiteral("+側のみ"), 600, 600, 1095, 240);
    opt_one12 = MakeOption(fra_one, "opt_one12", QStringLiteral("-側のみ"), 600, 840, 1095, 240);
    chk_syn11 = MakeCheck(fra_ts, "chk_syn11", QStringLiteral("±"), 240, 2520, 495);
    txt_syn11 = MakeInputBox(fra_ts, "txt_syn11", 840, 2520, 975);
    txt_syn11->setAccessibleName(QStringLiteral("±公差"));

    lbl_12 = MakeMemo(this, "lbl_12", QStringLiteral("入力には、半角数値を用いて下さい。"),
                      QColor(255, 255, 192), 2280, 5400, 4335);

    // Output panels: converted (rounding rules applied) and unconverted (inches times 25.4).
    fra_out1 =
        MakeFrame(this, "fra_out1", QStringLiteral(" 換算値 (ミリ) "), 7800, 240, 3255, 2775);
    static constexpr std::array<int, 4> kOut1Tops{480, 840, 1320, 1680};
    static constexpr std::array<int, 4> kOut2Tops{360, 720, 1200, 1560};
    static constexpr std::array<int, 4> kRowLefts{240, 240, 120, 120};
    static constexpr std::array<const char*, 4> kOut1Labels{"lbl_out1_11", "lbl_out1_12",
                                                            "lbl_out1_13", "lbl_out1_14"};
    static constexpr std::array<const char*, 4> kOut1Boxes{"txt_out1_11", "txt_out1_12",
                                                           "txt_out1_13", "txt_out1_14"};
    static constexpr std::array<const char*, 4> kOut2Labels{"lbl_out2_11", "lbl_out2_12",
                                                            "lbl_out2_13", "lbl_out2_14"};
    static constexpr std::array<const char*, 4> kOut2Boxes{"txt_out2_11", "txt_out2_12",
                                                           "txt_out2_13", "txt_out2_14"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Each label reaches to its box.
        const int labelWidth = 1200 - kRowLefts[i] - 15;
        out1[i].label =
            MakeLabel(fra_out1, kOut1Labels[i], QString(), kRowLefts[i], kOut1Tops[i], labelWidth);
        out1[i].box = MakeResultBox(fra_out1, kOut1Boxes[i], 1200, kOut1Tops[i], 1815);
        NameBoxAfter(out1[i].label, out1[i].box);
    }
    // 240 high: the method box starts 240 below.
    out1Method.label = MakeLabel(fra_out1, "lbl_out1_15", kMethodCaption, 120, 2160, 1815, 240);
    out1Method.box = MakeResultBox(fra_out1, "txt_out1_15", 120, 2400, 3015);
    out1Method.box->setAlignment(Qt::AlignCenter);
    NameBoxAfter(out1Method.label, out1Method.box);

    fra_out2 =
        MakeFrame(this, "fra_out2", QStringLiteral(" 無換算値 (ミリ) "), 7800, 3120, 3255, 1935);
    for (std::size_t i = 0; i < 4; ++i) {
        const int labelWidth = 1200 - kRowLefts[i] - 15;
        out2[i].label =
            MakeLabel(fra_out2, kOut2Labels[i], QString(), kRowLefts[i], kOut2Tops[i], labelWidth);
        out2[i].box = MakeResultBox(fra_out2, kOut2Boxes[i], 1200, kOut2Tops[i], 1815);
        NameBoxAfter(out2[i].label, out2[i].box);
    }

    cmd11 = MakeButton(this, "cmd11", QStringLiteral("実行"), 6840, 5280, 975, 495);
    cmd12 = MakeButton(this, "cmd12", QStringLiteral("クリア"), 7920, 5280, 975, 495);
    cms13 = MakeButton(this, "cms13", QStringLiteral("ヘルプ"), 9000, 5280, 975, 495);
    cmd14 = MakeButton(this, "cmd14", QStringLiteral("終了"), 10080, 5280, 975, 495);
}

void DecimalWindow::connectHandlers() {
    connect(opt_dt11, &OptionButton::turnedOn, this, &DecimalWindow::dimensionStandardClicked);
    connect(opt_dt12, &OptionButton::turnedOn, this, &DecimalWindow::dimensionLimitsClicked);
    connect(opt_tt11, &OptionButton::turnedOn, this, &DecimalWindow::generalToleranceClicked);
    connect(opt_tt12, &OptionButton::turnedOn, this, &DecimalWindow::specifiedToleranceClicked);
    connect(opt_tt13, &OptionButton::turnedOn, this, &DecimalWindow::maxMinClicked);
    connect(opt_mm11, &OptionButton::turnedOn, this, &DecimalWindow::maxOrMinClicked);
    connect(opt_mm12, &OptionButton::turnedOn, this, &DecimalWindow::maxOrMinClicked);
    for (OptionButton* slot : opt_tg)
        connect(slot, &OptionButton::turnedOn, this, &DecimalWindow::clearPanels);
    connect(chk_one11, &QCheckBox::clicked, this, &DecimalWindow::oneSidedClicked);
    connect(chk_syn11, &QCheckBox::clicked, this, &DecimalWindow::symmetricClicked);
    connect(opt_one11, &OptionButton::turnedOn, this, &DecimalWindow::plusSideClicked);
    connect(opt_one12, &OptionButton::turnedOn, this, &DecimalWindow::minusSideClicked);

    // A mouse click into these boxes clears the results; reaching them by keyboard does not.
    for (InputBox* box :
         {txt_dim11, txt_dim12, txt_tg[0], txt_tg[1], txt_tg[2], txt_tg[3], txt_ts11, txt_ts12})
        connect(box, &InputBox::mouseClicked, this, &DecimalWindow::clearPanels);
    // Every edit of the ± box does.
    connect(txt_syn11, &QLineEdit::textEdited, this, &DecimalWindow::clearPanels);

    connect(cmd11, &QPushButton::clicked, this, &DecimalWindow::execute);
    connect(cmd12, &QPushButton::clicked, this, &DecimalWindow::ResetWindow);
    connect(cms13, &QPushButton::clicked, this, &DecimalWindow::help);
    connect(cmd14, &QPushButton::clicked, this, &DecimalWindow::exitWindow);
}

// ---- Group operations ----

void DecimalWindow::EnableToleranceType() {
    fra_tt->setFrameEnabled(true);
    TurnOffThenEnable({opt_tt11, opt_tt12, opt_tt13}, true);
}

void DecimalWindow::DisableToleranceType() {
    fra_tt->setFrameEnabled(false);
    TurnOffThenEnable({opt_tt11, opt_tt12, opt_tt13}, false);
}

void DecimalWindow::EnableMaxMin() {
    fra_mm->setFrameEnabled(true);
    TurnOffThenEnable({opt_mm11, opt_mm12}, true);
}

void DecimalWindow::DisableMaxMin() {
    fra_mm->setFrameEnabled(false);
    TurnOffThenEnable({opt_mm11, opt_mm12}, false);
}

void DecimalWindow::EnableInput() {
    fra_in->setFrameEnabled(true);
}

void DecimalWindow::DisableInput() {
    fra_in->setFrameEnabled(false);
}

void DecimalWindow::DisableDimension() {
    fra_dim->setFrameEnabled(false);
    SetCaption(lbl_dim11, kDimensionCaption);
    lbl_dim11->setEnabled(false);
    lbl_dim12->setVisible(false);
    txt_dim11->clear();
    txt_dim12->clear();
    txt_dim11->setTakesInput(false);
    txt_dim12->setVisible(false);
}

void DecimalWindow::EnableDimensionSingle() {
    fra_dim->setFrameEnabled(true);
    SetCaption(lbl_dim11, kDimensionCaption);
    lbl_dim11->setEnabled(true);
    lbl_dim12->setVisible(false);
    txt_dim11->clear();
    txt_dim12->clear();
    txt_dim11->setTakesInput(true);
    txt_dim12->setVisible(false);
}

void DecimalWindow::EnableDimensionLimits() {
    fra_dim->setFrameEnabled(true);
    SetCaption(lbl_dim11, kUpperCaption);
    lbl_dim11->setEnabled(true);
    lbl_dim12->setVisible(true);
    ClearBox(txt_dim11, true);
    ClearBox(txt_dim12, true);
    txt_dim12->setVisible(true);
}

void DecimalWindow::RestoreDimensionSingle() {
    fra_dim->setFrameEnabled(true);
    SetCaption(lbl_dim11, kDimensionCaption);
    lbl_dim11->setEnabled(true);
    txt_dim11->setTakesInput(true);
}

void DecimalWindow::DisableGeneralTolerance() {
    fra_tg->setFrameEnabled(false);
    TurnOffThenEnable({opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, false);
    for (InputBox* box : txt_tg) ClearBox(box, false);
    for (QLabel* label : lbl_tg) label->setEnabled(false);
}

void DecimalWindow::EnableGeneralTolerance() {
    fra_tg->setFrameEnabled(true);
    TurnOffThenEnable({opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, true);
    for (InputBox* box : txt_tg) ClearBox(box, true);
    for (QLabel* label : lbl_tg) label->setEnabled(true);
}

void DecimalWindow::DisableSpecifiedTolerance() {
    fra_ts->setFrameEnabled(false);
    lbl_ts11->setEnabled(false);
    lbl_ts12->setEnabled(false);
    ClearBox(txt_ts11, false);
    ClearBox(txt_ts12, false);
}

void DecimalWindow::EnableSpecifiedTolerance() {
    fra_ts->setFrameEnabled(true);
    lbl_ts11->setEnabled(true);
    lbl_ts12->setEnabled(true);
    ClearBox(txt_ts11, true);
    ClearBox(txt_ts12, true);
}

void DecimalWindow::DisableOneSided() {
    fra_one->setFrameEnabled(false);
    chk_one11->setChecked(false);
    chk_one11->setEnabled(false);
    TurnOffThenEnable({opt_one11, opt_one12}, false);
}

void DecimalWindow::EnableOneSided() {
    fra_one->setFrameEnabled(true);
    chk_one11->setChecked(false);
    chk_one11->setEnabled(true);
    TurnOffThenEnable({opt_one11, opt_one12}, false);
}

void DecimalWindow::EnableSideChoice() {
    TurnOffThenEnable({opt_one11, opt_one12}, true);
}

void DecimalWindow::DisableSymmetric() {
    chk_syn11->setChecked(false);
    chk_syn11->setEnabled(false);
    ClearBox(txt_syn11, false);
}

void DecimalWindow::EnableSymmetricCheck() {
    chk_syn11->setChecked(false);
    chk_syn11->setEnabled(true);
    ClearBox(txt_syn11, false);
}

void DecimalWindow::EnableSymmetricValue() {
    ClearBox(txt_syn11, true);
}

void DecimalWindow::HideMemo() {
    lbl_12->setVisible(false);
}

void DecimalWindow::ShowMemo() {
    lbl_12->setEnabled(true);
    lbl_12->setVisible(true);
}

// ---- Output panel operations ----

void DecimalWindow::ClearConvertedPanel() {
    fra_out1->setFrameEnabled(false);
    for (const PanelRow& row : out1) HidePanelRow(row, false);
    HidePanelRow(out1Method, false);
}

void DecimalWindow::ClearRawPanel() {
    fra_out2->setFrameEnabled(false);
    for (const PanelRow& row : out2) HidePanelRow(row, false);
}

// Every layout first clears and hides the rows outside it, so no row of an earlier result
// stands beside the new one.
void DecimalWindow::keepRows(std::array<PanelRow, 4>& panel, std::initializer_list<int> rows) {
    for (int row = 1; row <= 4; ++row)
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            HidePanelRow(panel[static_cast<std::size_t>(row - 1)], false);
}

void DecimalWindow::ShowConvertedSymmetric() {
    fra_out1->setFrameEnabled(true);
    keepRows(out1, {1, 3});
    ShowPanelRow(out1[0], kDimensionCaption);
    ShowPanelRow(out1[2], QStringLiteral("±公差値 ："));
    ShowPanelRow(out1Method, kMethodCaption);
}

void DecimalWindow::ShowConvertedAsymmetric() {
    fra_out1->setFrameEnabled(true);
    keepRows(out1, {1, 3, 4});
    ShowPanelRow(out1[0], kDimensionCaption);
    ShowPanelRow(out1[2], QStringLiteral("+公差値 ："));
    ShowPanelRow(out1[3], QStringLiteral("-公差値 ："));
    ShowPanelRow(out1Method, kMethodCaption);
}

void DecimalWindow::ShowConvertedLimits() {
    fra_out1->setFrameEnabled(true);
    keepRows(out1, {1, 2});
    ShowPanelRow(out1[0], kUpperCaption);
    ShowPanelRow(out1[1], kLowerCaption);
    ShowPanelRow(out1Method, kMethodCaption);
}

void DecimalWindow::ShowConvertedSingle() {
    fra_out1->setFrameEnabled(true);
    keepRows(out1, {1});
    ShowPanelRow(out1[0], QStringLiteral("MAX値 ："));
    ShowPanelRow(out1Method, kMethodCaption);
}

void DecimalWindow::ShowRawSymmetric() {
    fra_out2->setFrameEnabled(true);
    keepRows(out2, {1, 3});
    ShowPanelRow(out2[0], kDimensionCaption);
    ShowPanelRow(out2[2], QStringLiteral("±公差値 ："));
}

void DecimalWindow::ShowRawAsymmetric() {
    fra_out2->setFrameEnabled(true);
    keepRows(out2, {1, 3, 4});
    ShowPanelRow(out2[0], kDimensionCaption);
    ShowPanelRow(out2[2], QStringLiteral("+公差値 ："));
    ShowPanelRow(out2[3], QStringLiteral("-公差値 ："));
}

void DecimalWindow::ShowRawLimits() {
    fra_out2->setFrameEnabled(true);
    keepRows(out2, {1, 2});
    ShowPanelRow(out2[0], kUpperCaption);
    ShowPanelRow(out2[1], kLowerCaption);
}

void DecimalWindow::ShowRawSingle() {
    fra_out2->setFrameEnabled(true);
    keepRows(out2, {1});
    ShowPanelRow(out2[0], QStringLiteral("MAX値 ："));
}

void DecimalWindow::ResetWindow() {
    opt_dt11->setChecked(false);
    opt_dt12->setChecked(false);
    DisableToleranceType();
    DisableMaxMin();
    DisableInput();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    DisableSymmetric();
    ClearConvertedPanel();
    ClearRawPanel();
    HideMemo();
}

// ---- Event handlers ----

void DecimalWindow::dimensionStandardClicked() {
    EnableToleranceType();
    DisableMaxMin();
    DisableInput();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    HideMemo();
}

void DecimalWindow::dimensionLimitsClicked() {
    DisableToleranceType();
    DisableMaxMin();
    EnableInput();
    EnableDimensionLimits();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void DecimalWindow::generalToleranceClicked() {
    DisableMaxMin();
    EnableInput();
    EnableDimensionSingle();
    EnableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    DisableSymmetric();
    ShowMemo();
}

void DecimalWindow::specifiedToleranceClicked() {
    DisableMaxMin();
    EnableInput();
    EnableDimensionSingle();
    DisableGeneralTolerance();
    EnableSpecifiedTolerance();
    EnableOneSided();
    EnableSymmetricCheck();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void DecimalWindow::maxMinClicked() {
    EnableMaxMin();
    DisableInput();
    DisableDimension();
    DisableGeneralTolerance();
    DisableSpecifiedTolerance();
    DisableOneSided();
    ClearConvertedPanel();
    ClearRawPanel();
    DisableSymmetric();
    HideMemo();
}

void DecimalWindow::maxOrMinClicked() {
    EnableInput();
    RestoreDimensionSingle();
    ClearConvertedPanel();
    ClearRawPanel();
    ShowMemo();
}

void DecimalWindow::oneSidedClicked() {
    ClearConvertedPanel();
    ClearRawPanel();
    if (chk_one11->isChecked()) {
        EnableSideChoice();
    } else {
        EnableOneSided();
        EnableSpecifiedTolerance();
    }
}

void DecimalWindow::symmetricClicked() {
    ClearConvertedPanel();
    ClearRawPanel();
    if (chk_syn11->isChecked()) {
        DisableSpecifiedTolerance();
        DisableOneSided();
        fra_ts->setFrameEnabled(true);
        EnableSymmetricValue();
    } else {
        EnableSymmetricCheck();
        EnableSpecifiedTolerance();
        EnableOneSided();
    }
}

void DecimalWindow::plusSideClicked() {
    ClearConvertedPanel();
    ClearRawPanel();
    if (opt_one11->isChecked()) {
        txt_ts11->setEnabled(true);
        txt_ts11->clear();
        txt_ts11->setWhite();
        txt_ts12->setEnabled(false);
        txt_ts12->setText(QStringLiteral("0"));
        txt_ts12->setGrey();
    }
}

void DecimalWindow::minusSideClicked() {
    ClearConvertedPanel();
    ClearRawPanel();
    if (opt_one12->isChecked()) {
        txt_ts11->setEnabled(false);
        txt_ts11->setText(QStringLiteral("0"));
        txt_ts11->setGrey();
        txt_ts12->setEnabled(true);
        txt_ts12->clear();
        txt_ts12->setWhite();
    }
}

void DecimalWindow::clearPanels() {
    ClearConvertedPanel();
    ClearRawPanel();
}

DecimalInputs DecimalWindow::readInputs() const {
    DecimalInputs in;
    in.standardDimension = opt_dt11->isChecked();
    in.limitDimensions = opt_dt12->isChecked();
    in.generalTolerance = opt_tt11->isChecked();
    in.specifiedTolerance = opt_tt12->isChecked();
    in.maxMin = opt_tt13->isChecked();
    in.max = opt_mm11->isChecked();
    in.min = opt_mm12->isChecked();
    in.dimension = txt_dim11->text().toStdString();
    in.lowerDimension = txt_dim12->text().toStdString();
    for (std::size_t i = 0; i < 4; ++i) {
        in.generalSlots[i] = opt_tg[i]->isChecked();
        in.generalTexts[i] = txt_tg[i]->text().toStdString();
    }
    in.symmetric = chk_syn11->isChecked();
    in.symmetricText = txt_syn11->text().toStdString();
    in.plusText = txt_ts11->text().toStdString();
    in.minusText = txt_ts12->text().toStdString();
    in.oneSided = chk_one11->isChecked();
    in.plusSideOnly = opt_one11->isChecked();
    in.minusSideOnly = opt_one12->isChecked();
    return in;
}

void DecimalWindow::showLayout(PanelLayout layout) {
    switch (layout) {
        case PanelLayout::Symmetric:
            ShowConvertedSymmetric();
            break;
        case PanelLayout::Asymmetric:
            ShowConvertedAsymmetric();
            break;
        case PanelLayout::Limits:
            ShowConvertedLimits();
            break;
        case PanelLayout::Single:
            ShowConvertedSingle();
            break;
    }
}

void DecimalWindow::showRawLayout(PanelLayout layout) {
    switch (layout) {
        case PanelLayout::Symmetric:
            ShowRawSymmetric();
            break;
        case PanelLayout::Asymmetric:
            ShowRawAsymmetric();
            break;
        case PanelLayout::Limits:
            ShowRawLimits();
            break;
        case PanelLayout::Single:
            ShowRawSingle();
            break;
    }
}

// The converted panel first, its method label last, then the unconverted panel.
void DecimalWindow::writeResult(const DecimalResult& result) {
    const ShowTogether together({fra_out1, fra_out2});
    showLayout(result.layout);
    if (!result.row1Caption.empty()) SetCaption(out1[0].label, ToQString(result.row1Caption));
    for (std::size_t i = 0; i < 4; ++i)
        if (LayoutShowsRow(result.layout, static_cast<int>(i) + 1))
            out1[i].box->setText(ToQString(result.converted[i]));
    out1Method.box->setText(ToQString(result.method));

    showRawLayout(result.layout);
    if (!result.row1Caption.empty()) SetCaption(out2[0].label, ToQString(result.row1Caption));
    for (std::size_t i = 0; i < 4; ++i)
        if (LayoutShowsRow(result.layout, static_cast<int>(i) + 1))
            out2[i].box->setText(ToQString(result.raw[i]));
}

// Every check runs before the first write to a panel: after a message both panels are as
// they were.
void DecimalWindow::execute() {
    const DecimalOutcome outcome = ExecuteDecimal(readInputs());
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        ShowMessage(*message, this);
        return;
    }
    writeResult(std::get<DecimalResult>(outcome));
}

void DecimalWindow::help() {
    if (m_openHelp) m_openHelp(this);
}

void DecimalWindow::exitWindow() {
    accept();
}

}  // namespace tolvane
