#include "fraction/fraction_window.h"

#include <QCheckBox>
#include <QLabel>
#include <utility>

#include "fraction/fraction_method_texts.h"
#include "fraction/fraction_states.h"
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
const QString kMethodCaption = QStringLiteral("換算方法 ：");
const QString kMemoText = QStringLiteral("入力形式は、\"分子/分母\"として下さい。");
const QColor kMemoGreen(192, 255, 192);
constexpr int kMethodRow = 8;  // lbl_ans28 and txt_ans28

constexpr int kRowLabelWidth = 960;  // row labels end where their boxes begin
constexpr int kRowBoxWidth = 1575;

// The converted rows a layout shows, with their captions, and the method text it writes; the
// separator stands above the limits.
PanelContent ConvertedContent(ConvertedLayout layout) {
    PanelContent content;
    switch (layout) {
        case ConvertedLayout::Symmetric:
            content.rows = {{1, kDimensionCaption, {}}, {3, kSymmetricCaption, {}}};
            break;
        case ConvertedLayout::SymmetricOrLimits:
            content.rows = {{1, kDimensionCaption, {}},
                            {3, kSymmetricCaption, {}},
                            {6, kUpperCaption, {}},
                            {7, kLowerCaption, {}}};
            content.separator = true;
            break;
        case ConvertedLayout::AsymmetricOrLimits:
            content.rows = {{1, kDimensionCaption, {}},
                            {3, kPlusCaption, {}},
                            {4, kMinusCaption, {}},
                            {6, kUpperCaption, {}},
                            {7, kLowerCaption, {}}};
            content.separator = true;
            break;
        case ConvertedLayout::Single:
            content.rows = {{1, QStringLiteral("MAX値 ："), {}}};
            break;
        case ConvertedLayout::Limits:
            content.rows = {{1, kUpperCaption, {}}, {2, kLowerCaption, {}}};
            break;
    }
    const std::string_view method = LayoutMethodText(layout);
    content.rows.push_back(
        {kMethodRow, kMethodCaption,
         QString::fromUtf8(method.data(), static_cast<qsizetype>(method.size()))});
    return content;
}

// The unconverted rows; its single layout captions its row "寸法値 ：".
PanelContent RawContent(RawLayout layout) {
    PanelContent content;
    switch (layout) {
        case RawLayout::Symmetric:
            content.rows = {{1, kDimensionCaption, {}}, {3, kSymmetricCaption, {}}};
            break;
        case RawLayout::Asymmetric:
            content.rows = {
                {1, kDimensionCaption, {}}, {3, kPlusCaption, {}}, {4, kMinusCaption, {}}};
            break;
        case RawLayout::Single:
            content.rows = {{1, kDimensionCaption, {}}};
            break;
        case RawLayout::Limits:
            content.rows = {{1, kUpperCaption, {}}, {2, kLowerCaption, {}}};
            break;
    }
    return content;
}

// The texts of a result into its layout's rows.
void Fill(PanelContent& content, const std::vector<RowText>& texts) {
    for (const auto& [number, text] : texts)
        for (ShownRow& row : content.rows)
            if (row.row == number) row.text = QString::fromStdString(text);
}

std::string Text(const InputBox* box) {
    return box->text().toStdString();
}

}  // namespace

FractionWindow::FractionWindow(QWidget* owner, WorkValues& values,
                               std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, "frm21", QStringLiteral("分数表示寸法の換算"), 11460, 6450, values,
                      std::move(openHelp)) {
    buildControls();
    connectHandlers();
    ResetWindow();  // Form_Load
}

void FractionWindow::buildControls() {
    fra_dt = MakeFrame(this, "fra_dt", QStringLiteral(" 寸法タイプ "), 240, 240, 1815, 1215);
    opt_dt21 = MakeOption(fra_dt, "opt_dt21", QStringLiteral("標準寸法"), 240, 360, 1455);
    opt_dt22 = MakeOption(fra_dt, "opt_dt22", QStringLiteral("上下限界寸法"), 240, 720, 1455);

    fra_tt = MakeFrame(this, "fra_tt", QStringLiteral(" 公差タイプ "), 240, 1680, 1815, 1455);
    opt_tt21 = MakeOption(fra_tt, "opt_tt21", QStringLiteral("一般公差"), 240, 360, 1215);
    opt_tt22 = MakeOption(fra_tt, "opt_tt22", QStringLiteral("指定公差"), 240, 720, 1215);
    opt_tt23 = MakeOption(fra_tt, "opt_tt23", QStringLiteral("MAX/NIM"), 240, 1080, 1215);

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
    static constexpr std::array<const char*, 4> kSlotOptions{"opt_tg21", "opt_tg22", "opt_tg23",
                                                             "opt_tg24"};
    static constexpr std::array<const char*, 4> kSlotBoxes{"txt_tg21", "txt_tg22", "txt_tg23",
                                                           "txt_tg24"};
    for (std::size_t i = 0; i < 4; ++i) {
        const int top = 480 + 600 * static_cast<int>(i);
        opt_tg[i] = MakeOption(fra_tg, kSlotOptions[i], QStringLiteral("±"), 240, top, 735);
        txt_tg[i] = MakeInputBox(fra_tg, kSlotBoxes[i], 840, top, 1215);
        // Every slot's caption is "±": its place in the title block tells the slots apart, for
        // the option as for its box.
        const QString name = QStringLiteral("一般公差 %1").arg(i + 1);
        opt_tg[i]->setAccessibleName(name);
        txt_tg[i]->setAccessibleName(name);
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

    // Output panels, rows numbered by the last digit of their names; hidden boxes are grey.
    m_converted.frame =
        MakeFrame(this, "fra_ans", QStringLiteral(" 換算値(ミリ) "), 7800, 240, 3375, 3495);
    m_converted.greyWhenHidden = true;
    m_converted.clearedCaptions = {{1, kDimensionCaption}, {3, kPlusCaption}};
    // The hidden method box keeps the rounding text, not an empty one.
    m_converted.clearedText = {kMethodRow, QString::fromUtf8(kRoundMethodText)};
    struct RowPlace {
        int row;
        const char* label;
        const char* box;
        const QString* caption;
        int top;
    };
    const std::array<RowPlace, 6> convertedRows{
        {{1, "lbl_ans21", "txt_ans21", &kDimensionCaption, 360},
         {2, "lbl_ans22", "txt_ans22", &kLowerCaption, 720},
         {3, "lbl_ans23", "txt_ans23", &kPlusCaption, 1200},
         {4, "lbl_ans24", "txt_ans24", &kMinusCaption, 1560},
         {6, "lbl_ans26", "txt_ans26", &kUpperCaption, 2160},
         {7, "lbl_ans27", "txt_ans27", &kLowerCaption, 2520}}};
    for (const RowPlace& place : convertedRows) {
        PanelRow row;
        row.label = MakeLabel(m_converted.frame, place.label, *place.caption, 240, place.top,
                              kRowLabelWidth);
        row.box = MakeResultBox(m_converted.frame, place.box, 1200, place.top, kRowBoxWidth);
        NameBoxAfter(row.label, row.box);
        m_converted.addRow(place.row, row);
    }
    m_converted.separator =
        MakeLabel(m_converted.frame, "lbl_ans25", QStringLiteral("----------- 又は ----------"),
                  600, 1920, 2535);
    PanelRow method;
    method.label = MakeLabel(m_converted.frame, "lbl_ans28", kMethodCaption, 120, 2880, 1335);
    method.box = MakeResultBox(m_converted.frame, "txt_ans28", 120, 3120, 3135);
    method.box->setAlignment(Qt::AlignCenter);
    NameBoxAfter(method.label, method.box);
    m_converted.addRow(kMethodRow, method);

    m_raw.frame =
        MakeFrame(this, "fra_tra", QStringLiteral(" 未換算値(ミリ) "), 7800, 3840, 3375, 1815);
    m_raw.greyWhenHidden = true;
    m_raw.clearedCaptions = {{1, kDimensionCaption}, {3, kPlusCaption}};
    const std::array<RowPlace, 4> rawRows{{{1, "lbl_tra21", "txt_tra21", &kDimensionCaption, 240},
                                           {2, "lbl_tra22", "txt_tra22", &kLowerCaption, 600},
                                           {3, "lbl_tra23", "txt_tra23", &kPlusCaption, 1080},
                                           {4, "lbl_tra24", "txt_tra24", &kMinusCaption, 1440}}};
    for (const RowPlace& place : rawRows) {
        PanelRow row;
        row.label = MakeLabel(m_raw.frame, place.label, *place.caption, 240, place.top, 1080);
        row.box = MakeResultBox(m_raw.frame, place.box, 1320, place.top, kRowBoxWidth);
        NameBoxAfter(row.label, row.box);
        m_raw.addRow(place.row, row);
    }

    buildButtons({"cmd21", "cmd22", "cmd23", "cmd24", 6960, 5880});
}

void FractionWindow::connectHandlers() {
    offer(opt_dt21, Choice::StandardDimension);
    offer(opt_dt22, Choice::LimitDimensions);
    offer(opt_tt21, Choice::GeneralTolerance);
    offer(opt_tt22, Choice::SpecifiedTolerance);
    offer(opt_tt23, Choice::MaxMinType);
    offer(opt_mm21, Choice::MaxOrMin);
    offer(opt_mm22, Choice::MaxOrMin);
    for (OptionButton* slot : opt_tg) offer(slot, Choice::GeneralSlot);
    offer(opt_ts21, Choice::SymmetricInput);
    offer(opt_ts22, Choice::SeparateInput);
    offer(chk_one21, Choice::OneSidedChecked, Choice::OneSidedUnchecked);
    offer(opt_one21, Choice::PlusSide);
    offer(opt_one22, Choice::MinusSide);

    for (InputBox* box : {txt_dim21, txt_dim22, txt_tg[0], txt_tg[1], txt_tg[2], txt_tg[3],
                          txt_ts21, txt_ts22, txt_ts23})
        watchInput(box, true);
}

ConverterStates FractionWindow::statesAfter(Choice choice) const {
    return FractionStatesAfter(choice);
}

// The groups in a fixed order; no two of them set the same control.
void FractionWindow::apply(const ConverterStates& states) {
    if (states.dimensionTypeOff) {
        opt_dt21->setChecked(false);
        opt_dt22->setChecked(false);
    }
    if (states.toleranceType)
        SetOptionGroup(fra_tt, {opt_tt21, opt_tt22, opt_tt23}, *states.toleranceType);
    if (states.maxMin) SetOptionGroup(fra_mm, {opt_mm21, opt_mm22}, *states.maxMin);
    if (states.dimension) setDimension(*states.dimension);
    if (states.generalTolerance) setGeneralTolerance(*states.generalTolerance);
    if (states.specified) setSpecified(*states.specified);
    if (states.oneSided) setOneSided(*states.oneSided);
    if (states.memo) setMemo(*states.memo);
}

// The whole input frame goes with the dimension rows.
void FractionWindow::setDimension(DimensionState state) {
    const bool takesInput = state != DimensionState::Disabled;
    const bool limits = state == DimensionState::Limits;
    fra_in->setFrameEnabled(takesInput);
    fra_dim->setFrameEnabled(takesInput);
    SetCaption(lbl_dim21, limits ? kUpperCaption : kDimensionCaption);
    lbl_dim21->setEnabled(takesInput);
    lbl_dim22->setVisible(limits);
    ClearBox(txt_dim21, takesInput);
    if (limits) {
        ClearBox(txt_dim22, true);
    } else {
        txt_dim22->clear();
    }
    txt_dim22->setVisible(limits);
}

void FractionWindow::setGeneralTolerance(bool enabled) {
    SetOptionGroup(fra_tg, {opt_tg[0], opt_tg[1], opt_tg[2], opt_tg[3]}, enabled);
    for (InputBox* box : txt_tg) ClearBox(box, enabled);
}

void FractionWindow::setSpecified(SpecifiedState state) {
    switch (state) {
        case SpecifiedState::Disabled:
        case SpecifiedState::KindChoice: {
            // Both input kinds off; every box empty and grey until one is chosen.
            const bool enabled = state == SpecifiedState::KindChoice;
            fra_ts->setFrameEnabled(enabled);
            TurnOffThenEnable({opt_ts21}, enabled);
            ClearBox(txt_ts23, false);
            TurnOffThenEnable({opt_ts22}, enabled);
            lbl_ts21->setEnabled(false);
            lbl_ts22->setEnabled(false);
            ClearBox(txt_ts21, false);
            ClearBox(txt_ts22, false);
            break;
        }
        case SpecifiedState::SymmetricOnly:
        case SpecifiedState::Separate: {
            const bool separate = state == SpecifiedState::Separate;
            fra_ts->setFrameEnabled(true);
            ClearBox(txt_ts23, !separate);
            lbl_ts21->setEnabled(separate);
            lbl_ts22->setEnabled(separate);
            ClearBox(txt_ts21, separate);
            ClearBox(txt_ts22, separate);
            break;
        }
        case SpecifiedState::PlusOnly:
        case SpecifiedState::MinusOnly: {
            // The side not used is fixed at "0"; the separate input is in use already.
            InputBox* used = state == SpecifiedState::PlusOnly ? txt_ts21 : txt_ts22;
            InputBox* fixed = state == SpecifiedState::PlusOnly ? txt_ts22 : txt_ts21;
            ClearBox(used, true);
            fixed->setEnabled(false);
            fixed->setText(QStringLiteral("0"));
            fixed->setGrey();
            break;
        }
    }
}

void FractionWindow::setOneSided(OneSidedState state) {
    if (state == OneSidedState::SideChoice) {
        TurnOffThenEnable({opt_one21, opt_one22}, true);
        return;
    }
    const bool enabled = state == OneSidedState::Enabled;
    fra_one->setFrameEnabled(enabled);
    chk_one21->setChecked(false);
    chk_one21->setEnabled(enabled);
    TurnOffThenEnable({opt_one21, opt_one22}, false);
}

// Either way the memo gets its pale green and its text back.
void FractionWindow::setMemo(bool shown) {
    SetBackground(lbl_me22, kMemoGreen);
    lbl_me22->setText(kMemoText);
    lbl_me22->setVisible(shown);
}

// ---- Output panel operations ----

void FractionWindow::ClearConvertedPanel() {
    m_converted.clear();
}

void FractionWindow::ClearRawPanel() {
    m_raw.clear();
}

void FractionWindow::ShowConvertedSymmetric() {
    m_converted.show(ConvertedContent(ConvertedLayout::Symmetric));
}

void FractionWindow::ShowConvertedSymmetricOrLimits() {
    m_converted.show(ConvertedContent(ConvertedLayout::SymmetricOrLimits));
}

void FractionWindow::ShowConvertedAsymmetricOrLimits() {
    m_converted.show(ConvertedContent(ConvertedLayout::AsymmetricOrLimits));
}

void FractionWindow::ShowConvertedSingle() {
    m_converted.show(ConvertedContent(ConvertedLayout::Single));
}

void FractionWindow::ShowConvertedLimits() {
    m_converted.show(ConvertedContent(ConvertedLayout::Limits));
}

void FractionWindow::ShowRawSymmetric() {
    m_raw.show(RawContent(RawLayout::Symmetric));
}

void FractionWindow::ShowRawAsymmetric() {
    m_raw.show(RawContent(RawLayout::Asymmetric));
}

void FractionWindow::ShowRawSingle() {
    m_raw.show(RawContent(RawLayout::Single));
}

void FractionWindow::ShowRawLimits() {
    m_raw.show(RawContent(RawLayout::Limits));
}

// ---- Execute ----

FractionInputs FractionWindow::readInputs() const {
    FractionInputs in;
    in.nominal = opt_dt21->isChecked();
    in.limits = opt_dt22->isChecked();
    in.general = opt_tt21->isChecked();
    in.specified = opt_tt22->isChecked();
    in.maxMin = opt_tt23->isChecked();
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
    return in;
}

// The result's texts in its layouts' rows; a MIN result replaces the method text and the
// caption of the converted row 1.
void FractionWindow::showResult(const FractionResult& result) {
    PanelContent converted = ConvertedContent(result.converted);
    PanelContent raw = RawContent(result.raw);
    Fill(converted, result.convertedTexts);
    Fill(raw, result.rawTexts);
    if (result.methodText) converted.rows.back().text = QString::fromStdString(*result.methodText);
    if (result.row1Caption)
        converted.rows.front().caption = QString::fromStdString(*result.row1Caption);
    writeResult(converted, raw);
}

// The texts are tested before the first write to a panel: after a message both panels are as
// they were.
void FractionWindow::execute() {
    const FractionOutcome outcome = ExecuteFraction(readInputs(), m_values);
    if (outcome.message) {
        ShowMessage(*outcome.message, this);
        return;
    }
    showResult(outcome.result);
}

}  // namespace tolvane
