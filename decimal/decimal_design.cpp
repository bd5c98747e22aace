/*
 * Describes one converter window as constant tables and answers lookups on them: its controls, the
 * two result panels and the rows shown for each form of result. A result's form or a panel layout
 * picks a DecimalLayout, whose rows pair a row number with a caption and a field; ContentOf joins
 * them with the result's values, and the panel designs tie the same numbers to label and box
 * names. Input states become writes, appended in order. The control names are gathered once, on
 * first use.
 */
#include "decimal/decimal_design.h"

namespace tolvane::design {

namespace {

// Name, kind, parent and caption, then left, top, width and height, measured inside the parent:
// fra_tg starts at 240 and is 2655 wide, so it ends at 2895, before fra_ts at 3000. Each frame
// stands above the controls in it. Panel rows and DecimalControls refer to controls by these
// names, so a renamed control must be renamed there too. The result labels 11 to 14 have no
// caption here, as the layouts give it.
constexpr Control kControls[] = {
    {"fra_dt", Kind::Frame, "frm11", " 寸法タイプ ", 240, 240, 1815, 1215},
    {"opt_dt11", Kind::Option, "fra_dt", "標準寸法", 240, 360, 1455, 255},
    {"opt_dt12", Kind::Option, "fra_dt", "上下限界寸法", 240, 720, 1455, 255},
    {"fra_tt", Kind::Frame, "frm11", " 公差タイプ ", 240, 1680, 1815, 1455},
    {"opt_tt11", Kind::Option, "fra_tt", "一般公差", 240, 360, 1215, 255},
    {"opt_tt12", Kind::Option, "fra_tt", "指定公差", 240, 720, 1215, 255},
    {"opt_tt13", Kind::Option, "fra_tt", "MAX/MIN", 240, 1080, 1215, 255},
    {"fra_mm", Kind::Frame, "frm11", " MAX or MIN ", 240, 3360, 1815, 1215},
    {"opt_mm11", Kind::Option, "fra_mm", "MAX", 240, 360, 855, 255},
    {"opt_mm12", Kind::Option, "fra_mm", "MIN", 240, 720, 855, 255},
    {"fra_in", Kind::Frame, "frm11", " 入力値 (インチ)", 2280, 240, 5295, 4815},
    {"fra_dim", Kind::Frame, "fra_in", " 寸法 ", 240, 360, 4815, 1215},
    {"lbl_dim11", Kind::Label, "fra_dim", "寸法値 ：", 600, 360, 855, 255},
    {"txt_dim11", Kind::Input, "fra_dim", "", 1560, 360, 1815, 270},
    {"lbl_dim12", Kind::Label, "fra_dim", "下限値 ：", 600, 840, 855, 255},
    {"txt_dim12", Kind::Input, "fra_dim", "", 1560, 840, 1815, 270},
    {"fra_tg", Kind::Frame, "fra_in", " 一般公差 ", 240, 1800, 2655, 2895},
    {"opt_tg11", Kind::Option, "fra_tg", ".x", 120, 480, 855, 255},
    {"lbl_tg11", Kind::Label, "fra_tg", "±", 1080, 480, 255, 255},
    {"txt_tg11", Kind::Input, "fra_tg", "", 1440, 480, 975, 270},
    {"opt_tg12", Kind::Option, "fra_tg", ".xx", 120, 960, 855, 255},
    {"lbl_tg12", Kind::Label, "fra_tg", "±", 1080, 960, 255, 255},
    {"txt_tg12", Kind::Input, "fra_tg", "", 1440, 960, 975, 270},
    {"opt_tg13", Kind::Option, "fra_tg", ".xxx", 120, 1440, 855, 255},
    {"lbl_tg13", Kind::Label, "fra_tg", "±", 1080, 1440, 255, 255},
    {"txt_tg13", Kind::Input, "fra_tg", "", 1440, 1440, 975, 270},
    {"opt_tg14", Kind::Option, "fra_tg", ".xxxx", 120, 1920, 855, 255},
    {"lbl_tg14", Kind::Label, "fra_tg", "±", 1080, 1920, 255, 255},
    {"txt_tg14", Kind::Input, "fra_tg", "", 1440, 1920, 975, 270},
    {"fra_ts", Kind::Frame, "fra_in", " 指定公差 ", 3000, 1800, 2055, 2895},
    {"lbl_ts11", Kind::Label, "fra_ts", "+公差", 240, 360, 555, 255},
    {"txt_ts11", Kind::Input, "fra_ts", "", 840, 360, 975, 270},
    {"lbl_ts12", Kind::Label, "fra_ts", "-公差", 240, 720, 555, 255},
    {"txt_ts12", Kind::Input, "fra_ts", "", 840, 720, 975, 270},
    {"fra_one", Kind::Frame, "fra_ts", " 片側指定 ", 120, 1080, 1815, 1215},
    {"chk_one11", Kind::Check, "fra_one", "利用する", 240, 240, 1215, 255},
    {"opt_one11", Kind::Option, "fra_one", "+側のみ", 600, 600, 1095, 240},
    {"opt_one12", Kind::Option, "fra_one", "-側のみ", 600, 840, 1095, 240},
    {"chk_syn11", Kind::Check, "fra_ts", "±", 240, 2520, 495, 255},
    {"txt_syn11", Kind::Input, "fra_ts", "", 840, 2520, 975, 270},
    {"lbl_12", Kind::Memo, "frm11", "入力には、半角数値を用いて下さい。", 2280, 5400, 4335, 255,
     0xFFFFC0},
    {"fra_out1", Kind::Frame, "frm11", " 換算値 (ミリ) ", 7800, 240, 3255, 2775},
    {"lbl_out1_11", Kind::Label, "fra_out1", "", 240, 480, 945, 255},
    {"txt_out1_11", Kind::Result, "fra_out1", "", 1200, 480, 1815, 270},
    {"lbl_out1_12", Kind::Label, "fra_out1", "", 240, 840, 945, 255},
    {"txt_out1_12", Kind::Result, "fra_out1", "", 1200, 840, 1815, 270},
    {"lbl_out1_13", Kind::Label, "fra_out1", "", 120, 1320, 1065, 255},
    {"txt_out1_13", Kind::Result, "fra_out1", "", 1200, 1320, 1815, 270},
    {"lbl_out1_14", Kind::Label, "fra_out1", "", 120, 1680, 1065, 255},
    {"txt_out1_14", Kind::Result, "fra_out1", "", 1200, 1680, 1815, 270},
    {"lbl_out1_15", Kind::Label, "fra_out1", "変換方法 ：", 120, 2160, 1815, 240},
    {"txt_out1_15", Kind::Result, "fra_out1", "", 120, 2400, 3015, 270},
    {"fra_out2", Kind::Frame, "frm11", " 無換算値 (ミリ) ", 7800, 3120, 3255, 1935},
    {"lbl_out2_11", Kind::Label, "fra_out2", "", 240, 360, 945, 255},
    {"txt_out2_11", Kind::Result, "fra_out2", "", 1200, 360, 1815, 270},
    {"lbl_out2_12", Kind::Label, "fra_out2", "", 240, 720, 945, 255},
    {"txt_out2_12", Kind::Result, "fra_out2", "", 1200, 720, 1815, 270},
    {"lbl_out2_13", Kind::Label, "fra_out2", "", 120, 1200, 1065, 255},
    {"txt_out2_13", Kind::Result, "fra_out2", "", 1200, 1200, 1815, 270},
    {"lbl_out2_14", Kind::Label, "fra_out2", "", 120, 1560, 1065, 255},
    {"txt_out2_14", Kind::Result, "fra_out2", "", 1200, 1560, 1815, 270},
    {"cmd11", Kind::Button, "frm11", "実行", 6840, 5280, 975, 495},
    {"cmd12", Kind::Button, "frm11", "クリア", 7920, 5280, 975, 495},
    {"cms13", Kind::Button, "frm11", "ヘルプ", 9000, 5280, 975, 495},
    {"cmd14", Kind::Button, "frm11", "終了", 10080, 5280, 975, 495},
};

constexpr Window kWindow{"frm11", "少数表示寸法の換算", 11325, 5835, kControls};

constexpr std::string_view kMethodCaption = "変換方法 ：";
constexpr int kMethodRow = 5;  // lbl_out1_15 and txt_out1_15

// The first number is what a MeaningRow refers to: row 3 of a layout means lbl_out1_13 and
// txt_out1_13.
constexpr PanelRowNames kConvertedRows[] = {{1, "lbl_out1_11", "txt_out1_11"},
                                            {2, "lbl_out1_12", "txt_out1_12"},
                                            {3, "lbl_out1_13", "txt_out1_13"},
                                            {4, "lbl_out1_14", "txt_out1_14"},
                                            {kMethodRow, "lbl_out1_15", "txt_out1_15"}};
// Rows 1 to 4 mean the same places as in kConvertedRows, so one layout serves both panels.
constexpr PanelRowNames kRawRows[] = {{1, "lbl_out2_11", "txt_out2_11"},
                                      {2, "lbl_out2_12", "txt_out2_12"},
                                      {3, "lbl_out2_13", "txt_out2_13"},
                                      {4, "lbl_out2_14", "txt_out2_14"}};
// Their boxes stay white when hidden.
constexpr PanelDesign kConverted{
    .frame = "fra_out1", .rows = kConvertedRows, .methodRow = kMethodRow};
// No methodRow is given, as fra_out2 has no box for the method.
constexpr PanelDesign kRaw{.frame = "fra_out2", .rows = kRawRows};

// A general and a specified ± tolerance share the symmetric layout, MAX and MIN the single
// layout, each with its caption; the first entry of a layout is what ShowConverted and ShowRaw
// show.
constexpr MeaningRow kSymmetricRows[] = {{1, kDimensionCaption, Field::Dimension},
                                         {3, "±公差値 ：", Field::Tolerance}};
// Tolerances start at row 3, as in kSymmetricRows; row 2 is left to the lower limit of kLimitRows.
constexpr MeaningRow kAsymmetricRows[] = {{1, kDimensionCaption, Field::Dimension},
                                          {3, "+公差値 ：", Field::Plus},
                                          {4, "-公差値 ：", Field::Minus}};
constexpr MeaningRow kLimitRows[] = {{1, kUpperCaption, Field::Upper},
                                     {2, kLowerCaption, Field::Lower}};
constexpr MeaningRow kMaxRows[] = {{1, "MAX値 ：", Field::Max}};
constexpr MeaningRow kMinRows[] = {{1, "MIN値 ：", Field::Min}};
// Each form has one entry, but General and Symmetric share a layout, as do Max and Min. Order
// matters within such a pair: with Min above Max, a lookup by PanelLayout::Single would give the
// MIN caption. The array size must grow with a new entry, or the table does not compile.
constexpr std::array<DecimalLayout, 6> kLayouts{{
    {ResultForm::General, PanelLayout::Symmetric, kSymmetricRows},
    {ResultForm::Symmetric, PanelLayout::Symmetric, kSymmetricRows},
    {ResultForm::PlusMinus, PanelLayout::Asymmetric, kAsymmetricRows},
    {ResultForm::Limits, PanelLayout::Limits, kLimitRows},
    {ResultForm::Max, PanelLayout::Single, kMaxRows},
    {ResultForm::Min, PanelLayout::Single, kMinRows},
}};

// Disabled, both side boxes, or the ± value alone, which keeps the frame enabled: "±" itself
// lies in it. The window has no input kinds.
void Specified(const ConverterControls& c, SpecifiedState state, Writes& out) {
    out.push_back({Op::FrameEnabled, c.fra_ts, state != SpecifiedState::Disabled});
    // In the ± state the frame is enabled while this flag is false, so the two conditions cannot
    // be merged into one.
    SideBoxWrites(c, state == SpecifiedState::Separate, out);
}

// Check gives three writes: unchecked, enabled, and Clear with false. Value gives one, Clear with
// true, and leaves the check box as it stands. Any other state differs from Check only in
// disabling the check box.
void Symmetric(const ConverterControls& c, SymmetricState state, Writes& out) {
    if (state != SymmetricState::Value) {
        out.push_back({Op::Checked, c.chk_syn, false});
        out.push_back({Op::Enabled, c.chk_syn, state == SymmetricState::Check});
    }
    out.push_back({Op::Clear, c.txt_syn, state == SymmetricState::Value});
}

}  // namespace

const ConverterControls& DecimalControls() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Two threads calling at once still build it only once.
    static const ConverterControls controls = [] {
        // NamesOf sets the whole struct, so the settings special to this window have to follow it.
        ConverterControls c = NamesOf(kWindow, '1');
        c.txt_syn = Find(kWindow, "txt_syn11").name;
        c.specified = Specified;
        c.symmetric = Symmetric;
        // A click into the ± box leaves the results: only its edits clear them.
        c.symmetricClickClears = false;
        return c;
    }();
    return controls;
}

const Window& DecimalWindowDesign() {
    return kWindow;
}
const PanelDesign& DecimalConvertedPanel() {
    return kConverted;
}
const PanelDesign& DecimalRawPanel() {
    return kRaw;
}

// Looks for the exact form, so Min gets the MIN caption although it shares its layout with Max.
const DecimalLayout& DecimalLayoutOf(ResultForm form) {
    return EntryWhere(kLayouts, [form](const DecimalLayout& entry) { return entry.form == form; });
}

// Two entries can match, and the first one counts: Single gives the Max entry. Once a result's
// form is known, the lookup by form is the one that tells MAX from MIN.
const DecimalLayout& DecimalLayoutOf(PanelLayout layout) {
    return EntryWhere(kLayouts,
                      [layout](const DecimalLayout& entry) { return entry.layout == layout; });
}

// The method row, whose text the result writes.
PanelContent DecimalConverted(const DecimalLayout& layout, const ConversionResult* result) {
    PanelContent content = ContentOf(layout.rows, result != nullptr ? &result->converted : nullptr);
    // Added here because the method comes from the result itself, not from its converted values,
    // and no layout lists it. For Limits it follows rows 1 and 2 as row 5. Without a result the
    // caption stays and the text is empty.
    content.rows.push_back(
        {kMethodRow, kMethodCaption, result != nullptr ? result->method : std::string()});
    return content;
}

// Takes the same layout rows as the converted panel but fills them from raw; no method row is
// added, as kRaw has none.
PanelContent DecimalRaw(const DecimalLayout& layout, const ConversionResult* result) {
    return ContentOf(layout.rows, result != nullptr ? &result->raw : nullptr);
}

}  // namespace tolvane::design
