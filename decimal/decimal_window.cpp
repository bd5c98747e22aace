#include "decimal/decimal_window.h"

#include <QCheckBox>
#include <QLabel>
#include <array>
#include <utility>

#include "decimal/decimal_states.h"

namespace tolvane {

using namespace ui;

namespace {

const QString kDimensionCaption = QStringLiteral("寸法値 ：");
const QString kUpperCaption = QStringLiteral("上限値 ：");
const QString kLowerCaption = QStringLiteral("下限値 ：");
const QString kMethodCaption = QStringLiteral("変換方法 ：");
constexpr int kMethodRow = 5;  // lbl_out1_15 and txt_out1_15

// Each form of a result with the layout that shows it: its rows, alike in both panels, and the
// meaning each shows. A general and a specified ± tolerance share the symmetric layout, MAX and
// MIN the single layout, each with its caption; the first entry of a layout is what
// ShowConverted and ShowRaw show.
struct LayoutRows {
    ResultForm form;
    PanelLayout layout;
    std::vector<MeaningRow> rows;
};
const std::vector<MeaningRow> kSymmetricRows{{1, kDimensionCaption, Field::Dimension},
                                             {3, QStringLiteral("±公差値 ："), Field::Tolerance}};
const std::array<LayoutRows, 6> kLayouts{{
    {ResultForm::General, PanelLayout::Symmetric, kSymmetricRows},
    {ResultForm::Symmetric, PanelLayout::Symmetric, kSymmetricRows},
    {ResultForm::PlusMinus,
     PanelLayout::Asymmetric,
     {{1, kDimensionCaption, Field::Dimension},
      {3, QStringLiteral("+公差値 ："), Field::Plus},
      {4, QStringLiteral("-公差値 ："), Field::Minus}}},
    {ResultForm::Limits,
     PanelLayout::Limits,
     {{1, kUpperCaption, Field::Upper}, {2, kLowerCaption, Field::Lower}}},
    {ResultForm::Max, PanelLayout::Single, {{1, QStringLiteral("MAX値 ："), Field::Max}}},
    {ResultForm::Min, PanelLayout::Single, {{1, QStringLiteral("MIN値 ："), Field::Min}}},
}};

const LayoutRows& RowsOf(PanelLayout layout) {
    return EntryWhere(kLayouts,
                      [layout](const LayoutRows& entry) { return entry.layout == layout; });
}

// The layout of the result's form.
const LayoutRows& RowsOf(const ConversionResult& result) {
    return EntryWhere(kLayouts, [&](const LayoutRows& entry) { return entry.form == result.form; });
}

// The converted panel's rows and its method row, whose text the result writes.
PanelContent Converted(const LayoutRows& entry, const ConversionResult* result) {
    PanelContent content = ContentOf(entry.rows, result != nullptr ? &result->converted : nullptr);
    content.rows.push_back(
        {kMethodRow, kMethodCaption,
         result != nullptr ? QString::fromStdString(result->method) : QString()});
    return content;
}

}  // namespace

DecimalWindow::DecimalWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, "frm11", QStringLiteral("少数表示寸法の換算"), 11325, 5835,
                      DecimalStatesAfter, ExecuteDecimal, std::move(openHelp)) {
    // Choices on the left; input values, in inches, in the middle.
    buildInputs({.digit = '1',
                 .maxMinCaption = QStringLiteral("MAX/MIN"),
                 .inputCaption = QStringLiteral(" 入力値 (インチ)"),
                 .inputHeight = 4815,
                 .dimension = {1215, 600, 855, 1560, 1815},
                 .slotCaptions = {".x", ".xx", ".xxx", ".xxxx"},
                 .slotPlaces = {1800, 2655, 2895, 480, 120, 855, 1080, 1440, 975}});
    fra_ts = MakeFrame(fra_in, "fra_ts", QStringLiteral(" 指定公差 "), 3000, 1800, 2055, 2895);
    buildSideBoxes(360, 555, 975);
    // 240 high: the two side options stand 240 apart.
    buildOneSided(fra_ts, 120, 1080, 1815, 240);
    chk_syn = MakeCheck(fra_ts, "chk_syn11", QStringLiteral("±"), 240, 2520, 495);
    txt_syn = MakeInputBox(fra_ts, "txt_syn11", 840, 2520, 975);
    txt_syn->setAccessibleName(QStringLiteral("±公差"));

    buildMemo("lbl_12", QStringLiteral("入力には、半角数値を用いて下さい。"), QColor(255, 255, 192),
              2280, 5400);

    // Output panels: converted (rounding rules applied) and unconverted (inches times 25.4),
    // rows numbered by the last digit of their names. Their boxes stay white when hidden.
    m_converted.frame =
        MakeFrame(this, "fra_out1", QStringLiteral(" 換算値 (ミリ) "), 7800, 240, 3255, 2775);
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
    buildMethodRow(kMethodRow, "lbl_out1_15", "txt_out1_15", kMethodCaption, 2160, 1815, 240, 3015);
    m_raw.frame =
        MakeFrame(this, "fra_out2", QStringLiteral(" 無換算値 (ミリ) "), 7800, 3120, 3255, 1935);
    addRows(m_raw, QStringLiteral("out2_1"), kRawTops);

    buildButtons({"cmd11", "cmd12", "cms13", "cmd14", 6840, 5280});

    offer(chk_syn, Choice::SymmetricChecked, Choice::SymmetricUnchecked);
    // A click into the ± box leaves the results: only its edits clear them.
    watchInput(txt_syn, false);
    open();
}

// Disabled, both side boxes, or the ± value alone, which keeps the frame enabled: "±" itself
// lies in it. The window has no input kinds.
void DecimalWindow::setSpecified(SpecifiedState state) {
    fra_ts->setFrameEnabled(state != SpecifiedState::Disabled);
    setSideBoxes(state == SpecifiedState::Separate);
}

void DecimalWindow::setSymmetric(SymmetricState state) {
    if (state != SymmetricState::Value) {
        chk_syn->setChecked(false);
        chk_syn->setEnabled(state == SymmetricState::Check);
    }
    ClearBox(txt_syn, state == SymmetricState::Value);
}

// ---- Output panel operations ----

void DecimalWindow::ShowConverted(PanelLayout layout) {
    m_converted.show(Converted(RowsOf(layout), nullptr));
}

void DecimalWindow::ShowRaw(PanelLayout layout) {
    m_raw.show(ContentOf(RowsOf(layout).rows));
}

// ---- Execute's result ----

// The result's values in the rows of the layout that shows its meanings.
void DecimalWindow::showResult(const ConversionResult& result) {
    const LayoutRows& entry = RowsOf(result);
    writeResult(Converted(entry, &result), ContentOf(entry.rows, &result.raw));
}

}  // namespace tolvane
