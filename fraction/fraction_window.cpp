#include "fraction/fraction_window.h"

#include <QLabel>
#include <array>
#include <utility>

#include "fraction/fraction_method_texts.h"
#include "fraction/fraction_states.h"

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
constexpr int kMethodRow = 8;  // lbl_ans28 and txt_ans28

constexpr int kRowLabelWidth = 960;  // row labels end where their boxes begin
constexpr int kRowBoxWidth = 1575;

// Each form of a result with the pair of layouts that shows it: the converted rows and the
// meaning each shows, with the separator above the limits or not and the method text that the
// layout writes, and the unconverted rows. MAX and MIN share the single layouts, each with its
// converted caption (the unconverted row is "寸法値 ：" for both); the first entry of a layout
// is what ShowConverted and ShowRaw show.
struct LayoutRows {
    ResultForm form;
    ConvertedLayout converted;
    std::vector<MeaningRow> convertedRows;
    bool separator;
    const char* method;
    RawLayout raw;
    std::vector<MeaningRow> rawRows;
};
const MeaningRow kDimensionRow{1, kDimensionCaption, Field::Dimension};
const MeaningRow kSymmetricRow{3, kSymmetricCaption, Field::Tolerance};
const MeaningRow kPlusRow{3, kPlusCaption, Field::Plus};
const MeaningRow kMinusRow{4, kMinusCaption, Field::Minus};
const MeaningRow kUpperBelowRow{6, kUpperCaption, Field::Upper};
const MeaningRow kLowerBelowRow{7, kLowerCaption, Field::Lower};
const MeaningRow kUpperRow{1, kUpperCaption, Field::Upper};
const MeaningRow kLowerRow{2, kLowerCaption, Field::Lower};
const std::array<LayoutRows, 6> kLayouts{{
    {ResultForm::General,
     ConvertedLayout::Symmetric,
     {kDimensionRow, kSymmetricRow},
     false,
     kRoundMethodText,
     RawLayout::Symmetric,
     {kDimensionRow, kSymmetricRow}},
    {ResultForm::SymmetricOrLimits,
     ConvertedLayout::SymmetricOrLimits,
     {kDimensionRow, kSymmetricRow, kUpperBelowRow, kLowerBelowRow},
     true,
     kRoundMethodText,
     RawLayout::Symmetric,
     {kDimensionRow, kSymmetricRow}},
    {ResultForm::PlusMinusOrLimits,
     ConvertedLayout::AsymmetricOrLimits,
     {kDimensionRow, kPlusRow, kMinusRow, kUpperBelowRow, kLowerBelowRow},
     true,
     kRoundMethodText,
     RawLayout::Asymmetric,
     {kDimensionRow, kPlusRow, kMinusRow}},
    {ResultForm::Max,
     ConvertedLayout::Single,
     {{1, QStringLiteral("MAX値 ："), Field::Max}},
     false,
     kCutMethodText,
     RawLayout::Single,
     {{1, kDimensionCaption, Field::Max}}},
    {ResultForm::Min,
     ConvertedLayout::Single,
     {{1, QStringLiteral("MIN値 ："), Field::Min}},
     false,
     kRaiseMethodText,
     RawLayout::Single,
     {{1, kDimensionCaption, Field::Min}}},
    {ResultForm::Limits,
     ConvertedLayout::Limits,
     {kUpperRow, kLowerRow},
     false,
     kRoundMethodText,
     RawLayout::Limits,
     {kUpperRow, kLowerRow}},
}};

// The layouts of the result's form.
const LayoutRows& RowsOf(const ConversionResult& result) {
    return EntryWhere(kLayouts, [&](const LayoutRows& entry) { return entry.form == result.form; });
}

// The converted panel's rows, its separator and its method row with the given text.
PanelContent Converted(const LayoutRows& entry, const FieldTexts* texts, const char* method) {
    PanelContent content = ContentOf(entry.convertedRows, texts);
    content.separator = entry.separator;
    content.rows.push_back({kMethodRow, kMethodCaption, QString::fromUtf8(method)});
    return content;
}

}  // namespace

FractionWindow::FractionWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, "frm21", QStringLiteral("分数表示寸法の換算"), 11460, 6450,
                      FractionStatesAfter, ExecuteFraction, std::move(openHelp)) {
    // Every slot's caption is "±": its place in the title block names it.
    buildInputs({.digit = '2',
                 .maxMinCaption = QStringLiteral("MAX/NIM"),
                 .inputCaption = QStringLiteral(" 入力値(インチ) "),
                 .inputHeight = 5415,
                 .dimension = {1335, 720, 975, 1680, 1575},
                 .slotCaptions = {"±", "±", "±", "±"},
                 .slotPlaces = {1920, 2295, 3375, 600, 240, 735, 0, 840, 1215}});
    fra_ts = MakeFrame(fra_in, "fra_ts", QStringLiteral("指定公差"), 2760, 1920, 2295, 3375);
    opt_ts[0] = MakeOption(fra_ts, "opt_ts21", QStringLiteral("±公差入力"), 120, 240, 1695);
    txt_syn = MakeInputBox(fra_ts, "txt_ts23", 840, 480, 1215);
    txt_syn->setAccessibleName(QStringLiteral("±公差"));
    opt_ts[1] = MakeOption(fra_ts, "opt_ts22", QStringLiteral("+/-別公差入力"), 120, 960, 1695);
    buildSideBoxes(1320, 615, 1215);
    buildOneSided(fra_ts, 240, 2040, 1935, kOptionHeight);

    buildMemo("lbl_me22", QStringLiteral("入力形式は、\"分子/分母\"として下さい。"),
              QColor(192, 255, 192), 2400, 6000);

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
    buildMethodRow(kMethodRow, "lbl_ans28", "txt_ans28", kMethodCaption, 2880, 1335, kLabelHeight,
                   3135);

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

    offer(opt_ts[0], Choice::SymmetricInput);
    offer(opt_ts[1], Choice::SeparateInput);
    watchInput(txt_syn, true);
    open();
}

void FractionWindow::setSpecified(SpecifiedState state) {
    if (state == SpecifiedState::Disabled || state == SpecifiedState::KindChoice) {
        // Both input kinds off; every box empty and grey until one is chosen.
        const bool enabled = state == SpecifiedState::KindChoice;
        fra_ts->setFrameEnabled(enabled);
        TurnOffThenEnable({opt_ts[0]}, enabled);
        ClearBox(txt_syn, false);
        TurnOffThenEnable({opt_ts[1]}, enabled);
        setSideBoxes(false);
        return;
    }
    // The ± value alone, or both side boxes.
    fra_ts->setFrameEnabled(true);
    ClearBox(txt_syn, state == SpecifiedState::SymmetricOnly);
    setSideBoxes(state == SpecifiedState::Separate);
}

// ---- Output panel operations ----

void FractionWindow::ShowConverted(ConvertedLayout layout) {
    const LayoutRows& entry =
        EntryWhere(kLayouts, [layout](const LayoutRows& e) { return e.converted == layout; });
    m_converted.show(Converted(entry, nullptr, entry.method));
}

void FractionWindow::ShowRaw(RawLayout layout) {
    m_raw.show(ContentOf(
        EntryWhere(kLayouts, [layout](const LayoutRows& e) { return e.raw == layout; }).rawRows));
}

// ---- Execute's result ----

// The result's values in the rows of the layouts that show its meanings, with its method text.
void FractionWindow::showResult(const ConversionResult& result) {
    const LayoutRows& entry = RowsOf(result);
    writeResult(Converted(entry, &result.converted, result.method.c_str()),
                ContentOf(entry.rawRows, &result.raw));
}

}  // namespace tolvane
