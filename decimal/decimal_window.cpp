#include "decimal/decimal_window.h"

#include <QCheckBox>
#include <QLabel>
#include <utility>

#include "decimal/decimal_states.h"
#include "ui/message_box.h"

namespace tolvane {

using namespace ui;

namespace {

const QString kDimensionCaption = QStringLiteral("寸法値 ：");
const QString kUpperCaption = QStringLiteral("上限値 ：");
const QString kLowerCaption = QStringLiteral("下限値 ：");
const QString kMethodCaption = QStringLiteral("変換方法 ：");
constexpr int kMethodRow = 5;  // lbl_out1_15 and txt_out1_15

// The rows a layout shows, with their captions; the converted panel adds its method row, whose
// text the result writes.
PanelContent Layout(PanelLayout layout, bool converted) {
    PanelContent content;
    switch (layout) {
        case PanelLayout::Symmetric:
            content.rows = {{1, kDimensionCaption, {}}, {3, QStringLiteral("±公差値 ："), {}}};
            break;
        case PanelLayout::Asymmetric:
            content.rows = {{1, kDimensionCaption, {}},
                            {3, QStringLiteral("+公差値 ："), {}},
                            {4, QStringLiteral("-公差値 ："), {}}};
            break;
        case PanelLayout::Limits:
            content.rows = {{1, kUpperCaption, {}}, {2, kLowerCaption, {}}};
            break;
        case PanelLayout::Single:
            content.rows = {{1, QStringLiteral("MAX値 ："), {}}};
            break;
    }
    if (converted) content.rows.push_back({kMethodRow, kMethodCaption, {}});
    return content;
}

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

DecimalWindow::DecimalWindow(QWidget* owner, WorkValues& values,
                             std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, "frm11", QStringLiteral("少数表示寸法の換算"), 11325, 5835, values,
                      std::move(openHelp)) {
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

    // Output panels: converted (rounding rules applied) and unconverted (inches times 25.4),
    // rows numbered by the last digit of their names. Their boxes stay white when hidden.
    m_converted.frame =
        MakeFrame(this, "fra_out1", QStringLiteral(" 換算値 (ミリ) "), 7800, 240, 3255, 2775);
    m_raw.frame =
        MakeFrame(this, "fra_out2", QStringLiteral(" 無換算値 (ミリ) "), 7800, 3120, 3255, 1935);
    static constexpr std::array<int, 4> kConvertedTops{480, 840, 1320, 1680};
    static constexpr std::array<int, 4> kRawTops{360, 720, 1200, 1560};
    static constexpr std::array<int, 4> kRowLefts{240, 240, 120, 120};
    const auto addRows = [](ResultPanel& panel, const QString& name,
                            const std::array<int, 4>& tops) {
        for (std::size_t i = 0; i < 4; ++i) {
            const QString number = QString::number(i + 1);
            const QByteArray label = ("lbl_" + name + number).toLatin1();
            const QByteArray box = ("txt_" + name + number).toLatin1();
            // Each label reaches to its box.
            PanelRow row;
            row.label = MakeLabel(panel.frame, label.constData(), QString(), kRowLefts[i], tops[i],
                                  1200 - kRowLefts[i] - 15);
            row.box = MakeResultBox(panel.frame, box.constData(), 1200, tops[i], 1815);
            NameBoxAfter(row.label, row.box);
            panel.addRow(static_cast<int>(i) + 1, row);
        }
    };
    addRows(m_converted, QStringLiteral("out1_1"), kConvertedTops);
    // 240 high: the method box starts 240 below.
    PanelRow method;
    method.label =
        MakeLabel(m_converted.frame, "lbl_out1_15", kMethodCaption, 120, 2160, 1815, 240);
    method.box = MakeResultBox(m_converted.frame, "txt_out1_15", 120, 2400, 3015);
    method.box->setAlignment(Qt::AlignCenter);
    NameBoxAfter(method.label, method.box);
    m_converted.addRow(kMethodRow, method);
    addRows(m_raw, QStringLiteral("out2_1"), kRawTops);

    buildButtons({"cmd11", "cmd12", "cms13", "cmd14", 6840, 5280});
}

void DecimalWindow::connectHandlers() {
    offer(opt_dt11, Choice::StandardDimension);
    offer(opt_dt12, Choice::LimitDimensions);
    offer(opt_tt11, Choice::GeneralTolerance);
    offer(opt_tt12, Choice::SpecifiedTolerance);
    offer(opt_tt13, Choice::MaxMinType);
    offer(opt_mm11, Choice::MaxOrMin);
    offer(opt_mm12, Choice::MaxOrMin);
    for (OptionButton* slot : opt_tg) offer(slot, Choice::GeneralSlot);
    offer(chk_one11, Choice::OneSidedChecked, Choice::OneSidedUnchecked);
    offer(chk_syn11, Choice::SymmetricChecked, Choice::SymmetricUnchecked);
    offer(opt_one11, Choice::PlusSide);
    offer(opt_one12, Choice::MinusSide);

    for (InputBox* box :
         {txt_dim11, txt_dim12, txt_tg[0], txt_tg[1], txt_tg[2], txt_tg[3], txt_ts11, txt_ts12})
        watchInput(box, true);
    // A click into the ± box leaves the results: only its edits clear them.
    watchInput(txt_syn11, false);
}

ConverterStates DecimalWindow::statesAfter(Choice choice) const {
    return DecimalStatesAfter(choice);
}

// The groups in a fixed order; no two of them set the same control.
void DecimalWindow::apply(const ConverterStates& states) {
    if (states.dimensionTypeOff) {
        opt_dt11->setChecked(false);
        opt_dt12->setChecked(false);
    }
    if (states.toleranceType)
        SetOptionGroup(fra_tt, {opt_tt11, opt_tt12, opt_tt13}, *states.toleranceType);
    if (states.maxMin) SetOptionGroup(fra_mm, {opt_mm11, opt_mm12}, *states.maxMin);
    if (states.input) fra_in->setFrameEnabled(*states.input);
    if (states.dimension) setDimension(*states.dimension);
    if (states.generalTolerance) setGeneralTolerance(*states.generalTolerance);
    if (states.specified) setSpecified(*states.specified);
    if (states.oneSided) setOneSided(*states.oneSided);
    if (states.symmetric) setSymmetric(*states.symmetric);
    if (states.memo) setMemo(*states.memo);
}

void DecimalWindow::setDimension(DimensionState state) {
    const bool takesInput = state != DimensionState::Disabled;
    fra_dim->setFrameEnabled(takesInput);
    SetCaption(lbl_dim11, state == DimensionState::Limits ? kUpperCaption : kDimensionCaption);
    lbl_dim11->setEnabled(takesInput);
    switch (state) {
        case DimensionState::Disabled:
        case DimensionState::Single:
            lbl_dim12->setVisible(false);
            txt_dim11->clear();
            txt_dim12->clear();
            txt_dim11->setTakesInput(takesInput);
            txt_dim12->setVisible(false);
            break;
        case DimensionState::Limits:
            lbl_dim12->setVisible(true);
            ClearBox(txt_dim11, true);
            ClearBox(txt_dim12, true);
            txt_dim12->setVisible(true);
            break;
        case DimensionState::KeepSingle:
            txt_dim11->setTakesInput(true);
            break;
    }
}

void DecimalWindow::setGeneralTolerance(bool enabled) {
    SetOptionGroup(fra_tg, {opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, enabled);
    for (InputBox* box : txt_tg) ClearBox(box, enabled);
    for (QLabel* label : lbl_tg) label->setEnabled(enabled);
}

void DecimalWindow::setSpecified(SpecifiedState state) {
    switch (state) {
        case SpecifiedState::Disabled:
        case SpecifiedState::Separate:
        case SpecifiedState::SymmetricOnly: {
            // The ± value alone keeps the frame enabled: "±" itself lies in it.
            const bool separate = state == SpecifiedState::Separate;
            fra_ts->setFrameEnabled(state != SpecifiedState::Disabled);
            lbl_ts11->setEnabled(separate);
            lbl_ts12->setEnabled(separate);
            ClearBox(txt_ts11, separate);
            ClearBox(txt_ts12, separate);
            break;
        }
        case SpecifiedState::PlusOnly:
        case SpecifiedState::MinusOnly: {
            // The side not used is fixed at "0".
            InputBox* used = state == SpecifiedState::PlusOnly ? txt_ts11 : txt_ts12;
            InputBox* fixed = state == SpecifiedState::PlusOnly ? txt_ts12 : txt_ts11;
            fra_ts->setFrameEnabled(true);
            lbl_ts11->setEnabled(true);
            lbl_ts12->setEnabled(true);
            ClearBox(used, true);
            fixed->setEnabled(false);
            fixed->setText(QStringLiteral("0"));
            fixed->setGrey();
            break;
        }
        case SpecifiedState::KindChoice:  // frm11 has no input kinds
            break;
    }
}

void DecimalWindow::setOneSided(OneSidedState state) {
    if (state == OneSidedState::SideChoice) {
        TurnOffThenEnable({opt_one11, opt_one12}, true);
        return;
    }
    const bool enabled = state == OneSidedState::Enabled;
    fra_one->setFrameEnabled(enabled);
    chk_one11->setChecked(false);
    chk_one11->setEnabled(enabled);
    TurnOffThenEnable({opt_one11, opt_one12}, false);
}

void DecimalWindow::setSymmetric(SymmetricState state) {
    if (state != SymmetricState::Value) {
        chk_syn11->setChecked(false);
        chk_syn11->setEnabled(state == SymmetricState::Check);
    }
    ClearBox(txt_syn11, state == SymmetricState::Value);
}

void DecimalWindow::setMemo(bool shown) {
    if (shown) lbl_12->setEnabled(true);
    lbl_12->setVisible(shown);
}

// ---- Output panel operations ----

void DecimalWindow::ClearConvertedPanel() {
    m_converted.clear();
}

void DecimalWindow::ClearRawPanel() {
    m_raw.clear();
}

void DecimalWindow::ShowConvertedSymmetric() {
    m_converted.show(Layout(PanelLayout::Symmetric, true));
}

void DecimalWindow::ShowConvertedAsymmetric() {
    m_converted.show(Layout(PanelLayout::Asymmetric, true));
}

void DecimalWindow::ShowConvertedLimits() {
    m_converted.show(Layout(PanelLayout::Limits, true));
}

void DecimalWindow::ShowConvertedSingle() {
    m_converted.show(Layout(PanelLayout::Single, true));
}

void DecimalWindow::ShowRawSymmetric() {
    m_raw.show(Layout(PanelLayout::Symmetric, false));
}

void DecimalWindow::ShowRawAsymmetric() {
    m_raw.show(Layout(PanelLayout::Asymmetric, false));
}

void DecimalWindow::ShowRawLimits() {
    m_raw.show(Layout(PanelLayout::Limits, false));
}

void DecimalWindow::ShowRawSingle() {
    m_raw.show(Layout(PanelLayout::Single, false));
}

// ---- Execute ----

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

// The result's texts in its layout's rows; a MIN result captions row 1 of both panels anew.
void DecimalWindow::showResult(const DecimalResult& result) {
    PanelContent converted = Layout(result.layout, true);
    PanelContent raw = Layout(result.layout, false);
    for (ShownRow& row : converted.rows)
        row.text = ToQString(row.row == kMethodRow
                                 ? result.method
                                 : result.converted[static_cast<std::size_t>(row.row - 1)]);
    for (ShownRow& row : raw.rows)
        row.text = ToQString(result.raw[static_cast<std::size_t>(row.row - 1)]);
    if (!result.row1Caption.empty())
        converted.rows.front().caption = raw.rows.front().caption = ToQString(result.row1Caption);
    writeResult(converted, raw);
}

// Every check runs before the first write to a panel: after a message both panels are as
// they were.
void DecimalWindow::execute() {
    const DecimalOutcome outcome = ExecuteDecimal(readInputs(), m_values);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        ShowMessage(*message, this);
        return;
    }
    showResult(std::get<DecimalResult>(outcome));
}

}  // namespace tolvane
