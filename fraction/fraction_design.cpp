/*
 * Holds the layout of frm21 as constant tables and turns a conversion result into the rows of its
 * two panels. A result's form picks one entry of kLayouts, which pairs converted rows with
 * unconverted rows; a row links a row number to a caption and a Field, and the panel design links
 * that number to a label and a box. The same file supplies the writes that switch the specified
 * tolerance group between its states. The tables refer to each other by control name and row
 * number, so a renamed or renumbered control has to be changed in each of them.
 */
#include "fraction/fraction_design.h"

#include <string>

#include "fraction/fraction_method_texts.h"

namespace tolvane::design {

namespace {

// Positions are relative to the containing control named in the third column: opt_dt21 at 240, 360
// inside fra_dt at 240, 240 lies at 480, 600 on the window. Each frame stands before the controls
// it contains.
constexpr Control kControls[] = {
    {"fra_dt", Kind::Frame, "frm21", " 寸法タイプ ", 240, 240, 1815, 1215},
    {"opt_dt21", Kind::Option, "fra_dt", "標準寸法", 240, 360, 1455, 255},
    {"opt_dt22", Kind::Option, "fra_dt", "上下限界寸法", 240, 720, 1455, 255},
    {"fra_tt", Kind::Frame, "frm21", " 公差タイプ ", 240, 1680, 1815, 1455},
    {"opt_tt21", Kind::Option, "fra_tt", "一般公差", 240, 360, 1215, 255},
    {"opt_tt22", Kind::Option, "fra_tt", "指定公差", 240, 720, 1215, 255},
    {"opt_tt23", Kind::Option, "fra_tt", "MAX/NIM", 240, 1080, 1215, 255},
    {"fra_mm", Kind::Frame, "frm21", " MAX or MIN ", 240, 3360, 1815, 1215},
    {"opt_mm21", Kind::Option, "fra_mm", "MAX", 240, 360, 855, 255},
    {"opt_mm22", Kind::Option, "fra_mm", "MIN", 240, 720, 855, 255},
    {"fra_in", Kind::Frame, "frm21", " 入力値(インチ) ", 2280, 240, 5295, 5415},
    {"fra_dim", Kind::Frame, "fra_in", " 寸法 ", 240, 360, 4815, 1335},
    {"lbl_dim21", Kind::Label, "fra_dim", "寸法値 ：", 720, 360, 975, 255},
    {"txt_dim21", Kind::Input, "fra_dim", "", 1680, 360, 1575, 270},
    {"lbl_dim22", Kind::Label, "fra_dim", "下限値 ：", 720, 840, 975, 255},
    {"txt_dim22", Kind::Input, "fra_dim", "", 1680, 840, 1575, 270},
    {"fra_tg", Kind::Frame, "fra_in", " 一般公差 ", 240, 1920, 2295, 3375},
    {"opt_tg21", Kind::Option, "fra_tg", "±", 240, 480, 735, 255},
    {"txt_tg21", Kind::Input, "fra_tg", "", 840, 480, 1215, 270},
    {"opt_tg22", Kind::Option, "fra_tg", "±", 240, 1080, 735, 255},
    {"txt_tg22", Kind::Input, "fra_tg", "", 840, 1080, 1215, 270},
    {"opt_tg23", Kind::Option, "fra_tg", "±", 240, 1680, 735, 255},
    {"txt_tg23", Kind::Input, "fra_tg", "", 840, 1680, 1215, 270},
    {"opt_tg24", Kind::Option, "fra_tg", "±", 240, 2280, 735, 255},
    {"txt_tg24", Kind::Input, "fra_tg", "", 840, 2280, 1215, 270},
    {"fra_ts", Kind::Frame, "fra_in", "指定公差", 2760, 1920, 2295, 3375},
    {"opt_ts21", Kind::Option, "fra_ts", "±公差入力", 120, 240, 1695, 255},
    {"txt_ts23", Kind::Input, "fra_ts", "", 840, 480, 1215, 270},
    {"opt_ts22", Kind::Option, "fra_ts", "+/-別公差入力", 120, 960, 1695, 255},
    {"lbl_ts21", Kind::Label, "fra_ts", "+公差", 240, 1320, 615, 255},
    {"txt_ts21", Kind::Input, "fra_ts", "", 840, 1320, 1215, 270},
    {"lbl_ts22", Kind::Label, "fra_ts", "-公差", 240, 1680, 615, 255},
    {"txt_ts22", Kind::Input, "fra_ts", "", 840, 1680, 1215, 270},
    {"fra_one", Kind::Frame, "fra_ts", " 片側指定 ", 240, 2040, 1935, 1215},
    {"chk_one21", Kind::Check, "fra_one", "利用する", 240, 240, 1215, 255},
    {"opt_one21", Kind::Option, "fra_one", "+側のみ", 600, 600, 1095, 255},
    {"opt_one22", Kind::Option, "fra_one", "-側のみ", 600, 840, 1095, 255},
    {"lbl_me22", Kind::Memo, "frm21", "入力形式は、\"分子/分母\"として下さい。", 2400, 6000, 4335,
     255, 0xC0FFC0},
    {"fra_ans", Kind::Frame, "frm21", " 換算値(ミリ) ", 7800, 240, 3375, 3495},
    {"lbl_ans21", Kind::Label, "fra_ans", "寸法値 ：", 240, 360, 960, 255},
    {"txt_ans21", Kind::Result, "fra_ans", "", 1200, 360, 1575, 270},
    {"lbl_ans22", Kind::Label, "fra_ans", "下限値 ：", 240, 720, 960, 255},
    {"txt_ans22", Kind::Result, "fra_ans", "", 1200, 720, 1575, 270},
    {"lbl_ans23", Kind::Label, "fra_ans", "+公差 ：", 240, 1200, 960, 255},
    {"txt_ans23", Kind::Result, "fra_ans", "", 1200, 1200, 1575, 270},
    {"lbl_ans24", Kind::Label, "fra_ans", "-公差 ：", 240, 1560, 960, 255},
    {"txt_ans24", Kind::Result, "fra_ans", "", 1200, 1560, 1575, 270},
    {"lbl_ans26", Kind::Label, "fra_ans", "上限値 ：", 240, 2160, 960, 255},
    {"txt_ans26", Kind::Result, "fra_ans", "", 1200, 2160, 1575, 270},
    {"lbl_ans27", Kind::Label, "fra_ans", "下限値 ：", 240, 2520, 960, 255},
    {"txt_ans27", Kind::Result, "fra_ans", "", 1200, 2520, 1575, 270},
    {"lbl_ans25", Kind::Label, "fra_ans", "----------- 又は ----------", 600, 1920, 2535, 255},
    {"lbl_ans28", Kind::Label, "fra_ans", "換算方法 ：", 120, 2880, 1335, 255},
    {"txt_ans28", Kind::Result, "fra_ans", "", 120, 3120, 3135, 270},
    {"fra_tra", Kind::Frame, "frm21", " 未換算値(ミリ) ", 7800, 3840, 3375, 1815},
    {"lbl_tra21", Kind::Label, "fra_tra", "寸法値 ：", 240, 240, 1080, 255},
    {"txt_tra21", Kind::Result, "fra_tra", "", 1320, 240, 1575, 270},
    {"lbl_tra22", Kind::Label, "fra_tra", "下限値 ：", 240, 600, 1080, 255},
    {"txt_tra22", Kind::Result, "fra_tra", "", 1320, 600, 1575, 270},
    {"lbl_tra23", Kind::Label, "fra_tra", "+公差 ：", 240, 1080, 1080, 255},
    {"txt_tra23", Kind::Result, "fra_tra", "", 1320, 1080, 1575, 270},
    {"lbl_tra24", Kind::Label, "fra_tra", "-公差 ：", 240, 1440, 1080, 255},
    {"txt_tra24", Kind::Result, "fra_tra", "", 1320, 1440, 1575, 270},
    {"cmd21", Kind::Button, "frm21", "実行", 6960, 5880, 975, 495},
    {"cmd22", Kind::Button, "frm21", "クリア", 8040, 5880, 975, 495},
    {"cmd23", Kind::Button, "frm21", "ヘルプ", 9120, 5880, 975, 495},
    {"cmd24", Kind::Button, "frm21", "終了", 10200, 5880, 975, 495},
};

constexpr Window kWindow{"frm21", "分数表示寸法の換算", 11460, 6450, kControls};

constexpr std::string_view kPlusCaption = "+公差 ：";
constexpr std::string_view kMinusCaption = "-公差 ：";
// Row 3 shows either the ± value or the plus tolerance, so its label changes between this caption
// and kPlusCaption.
constexpr std::string_view kSymmetricCaption = "±公差 ：";
// Row numbers follow the last digit of the control names. 5 is no row, because lbl_ans25 is the
// separator line and has no box.
constexpr int kMethodRow = 8;  // lbl_ans28 and txt_ans28

constexpr PanelRowNames kConvertedRows[] = {
    {1, "lbl_ans21", "txt_ans21"},         {2, "lbl_ans22", "txt_ans22"},
    {3, "lbl_ans23", "txt_ans23"},         {4, "lbl_ans24", "txt_ans24"},
    {6, "lbl_ans26", "txt_ans26"},         {7, "lbl_ans27", "txt_ans27"},
    {kMethodRow, "lbl_ans28", "txt_ans28"}};
// The unconverted panel has no boxes for limits below "又は" or for a method, so the rawRows of a
// layout may use rows 1 to 4 only.
constexpr PanelRowNames kRawRows[] = {{1, "lbl_tra21", "txt_tra21"},
                                      {2, "lbl_tra22", "txt_tra22"},
                                      {3, "lbl_tra23", "txt_tra23"},
                                      {4, "lbl_tra24", "txt_tra24"}};
// Rows 1 and 3 are the ones whose caption differs between layouts. These are the captions they
// carry in kControls, so a cleared panel reads like a new one.
constexpr std::pair<int, std::string_view> kClearedCaptions[] = {{1, kDimensionCaption},
                                                                 {3, kPlusCaption}};
// Hidden boxes are grey; the hidden method box keeps the rounding text, not an empty one.
constexpr PanelDesign kConverted{.frame = "fra_ans",
                                 .rows = kConvertedRows,
                                 .separator = "lbl_ans25",
                                 .greyWhenHidden = true,
                                 .clearedCaptions = kClearedCaptions,
                                 .clearedText = {kMethodRow, kRoundMethodText},
                                 .methodRow = kMethodRow};
constexpr PanelDesign kRaw{.frame = "fra_tra",
                           .rows = kRawRows,
                           .greyWhenHidden = true,
                           .clearedCaptions = kClearedCaptions};

// MAX and MIN share the single layouts, each with its converted caption (the unconverted row is
// "寸法値 ：" for both); the first entry of a layout is what ShowConverted and ShowRaw show.
constexpr MeaningRow kDimensionRow{1, kDimensionCaption, Field::Dimension};
constexpr MeaningRow kSymmetricRow{3, kSymmetricCaption, Field::Tolerance};
// Shares row 3 with kSymmetricRow, so a layout may hold one of the two but not both.
constexpr MeaningRow kPlusRow{3, kPlusCaption, Field::Plus};
constexpr MeaningRow kMinusRow{4, kMinusCaption, Field::Minus};
// Limits computed from a tolerance go to rows 6 and 7, below the separator, because row 1 already
// holds the dimension.
constexpr MeaningRow kUpperBelowRow{6, kUpperCaption, Field::Upper};
constexpr MeaningRow kLowerBelowRow{7, kLowerCaption, Field::Lower};
// When the limits are themselves the input there is no dimension to show, and they take rows 1 and
// 2.
constexpr MeaningRow kUpperRow{1, kUpperCaption, Field::Upper};
constexpr MeaningRow kLowerRow{2, kLowerCaption, Field::Lower};

// Serves as converted and as unconverted rows, since both panels number the dimension 1 and the
// tolerance 3.
constexpr MeaningRow kSymmetricRows[] = {kDimensionRow, kSymmetricRow};
// Only the converted panel gets the limits: Execute writes Upper and Lower without unconverted
// texts here, so the raw side of this form uses kSymmetricRows.
constexpr MeaningRow kSymmetricOrLimitsRows[] = {kDimensionRow, kSymmetricRow, kUpperBelowRow,
                                                 kLowerBelowRow};
// For 3/4 with plus 1/4 and minus 1/2 the rows show 19.05, 6.35 and 12.7 mm, then the upper limit
// 25.4 and the lower limit 6.35.
constexpr MeaningRow kAsymmetricOrLimitsRows[] = {kDimensionRow, kPlusRow, kMinusRow,
                                                  kUpperBelowRow, kLowerBelowRow};
constexpr MeaningRow kAsymmetricRows[] = {kDimensionRow, kPlusRow, kMinusRow};
constexpr MeaningRow kMaxRows[] = {{1, "MAX値 ：", Field::Max}};
constexpr MeaningRow kRawMaxRows[] = {{1, kDimensionCaption, Field::Max}};
constexpr MeaningRow kMinRows[] = {{1, "MIN値 ：", Field::Min}};
constexpr MeaningRow kRawMinRows[] = {{1, kDimensionCaption, Field::Min}};
// Execute does not compare the two limits, so row 1 shows the first box as the upper limit even
// when its value is the smaller one.
constexpr MeaningRow kLimitRows[] = {kUpperRow, kLowerRow};

// Each form occurs once, but Single and the unconverted Symmetric occur twice, so the order of
// entries decides what a lookup by layout finds. The method text has to agree with the one Execute
// sets for the same form. If an entry is removed without lowering the 6, the code still compiles
// and leaves a value-initialized entry at the end.
constexpr std::array<FractionLayout, 6> kLayouts{{
    {ResultForm::General, ConvertedLayout::Symmetric, kSymmetricRows, false, kRoundMethodText,
     RawLayout::Symmetric, kSymmetricRows},
    {ResultForm::SymmetricOrLimits, ConvertedLayout::SymmetricOrLimits, kSymmetricOrLimitsRows,
     true, kRoundMethodText, RawLayout::Symmetric, kSymmetricRows},
    {ResultForm::PlusMinusOrLimits, ConvertedLayout::AsymmetricOrLimits, kAsymmetricOrLimitsRows,
     true, kRoundMethodText, RawLayout::Asymmetric, kAsymmetricRows},
    {ResultForm::Max, ConvertedLayout::Single, kMaxRows, false, kCutMethodText, RawLayout::Single,
     kRawMaxRows},
    {ResultForm::Min, ConvertedLayout::Single, kMinRows, false, kRaiseMethodText, RawLayout::Single,
     kRawMinRows},
    {ResultForm::Limits, ConvertedLayout::Limits, kLimitRows, false, kRoundMethodText,
     RawLayout::Limits, kLimitRows},
}};

constexpr std::string_view kMethodCaption = "換算方法 ：";

// Appends the writes that bring fra_ts into the given state; nothing is applied here. It is
// reached through ConverterControls::specified, which FractionControls sets.
void Specified(const ConverterControls& c, SpecifiedState state, Writes& out) {
    if (state == SpecifiedState::Disabled || state == SpecifiedState::KindChoice) {
        // Both input kinds off; every box empty and grey until one is chosen.
        const bool enabled = state == SpecifiedState::KindChoice;
        // Disabled and KindChoice differ only in this flag, which governs the frame and its two
        // options. The boxes stay off in both, since KindChoice still waits for an input kind.
        out.push_back({Op::FrameEnabled, c.fra_ts, enabled});
        // With neither kind checked, Execute stops at MsgFracSelectSpecifiedInputType once the
        // dimension has been read, so a kind left from an earlier choice cannot be used unnoticed.
        out.push_back({Op::Checked, c.opt_ts[0], false});
        out.push_back({Op::Enabled, c.opt_ts[0], enabled});
        out.push_back({Op::Clear, c.txt_syn, false});
        out.push_back({Op::Checked, c.opt_ts[1], false});
        out.push_back({Op::Enabled, c.opt_ts[1], enabled});
        SideBoxWrites(c, false, out);
        return;
    }
    // The ± value alone, or both side boxes.
    out.push_back({Op::FrameEnabled, c.fra_ts, true});
    // The options get no write in these states, so the kind just chosen stays checked. The ± box
    // is cleared in both: switching to Separate also drops its old value, while the flag enables
    // it for SymmetricOnly alone.
    out.push_back({Op::Clear, c.txt_syn, state == SpecifiedState::SymmetricOnly});
    SideBoxWrites(c, state == SpecifiedState::Separate, out);
}

}  // namespace

const ConverterControls& FractionControls() {
    // Built on the first call and shared afterwards; initialization of a local static is
    // thread-safe, and the returned reference stays valid until the program ends.
    static const ConverterControls controls = [] {
        ConverterControls c = NamesOf(kWindow, '2');
        // The ± box is number 23, although it stands above the side boxes 21 and 22 on the window.
        c.txt_syn = Find(kWindow, "txt_ts23").name;
        c.specified = Specified;
        return c;
    }();
    return controls;
}

const Window& FractionWindowDesign() {
    return kWindow;
}
const PanelDesign& FractionConvertedPanel() {
    return kConverted;
}
const PanelDesign& FractionRawPanel() {
    return kRaw;
}

// The lookup for showing an actual result: it tells Max from Min, which the lookups by layout
// cannot.
const FractionLayout& FractionLayoutOf(ResultForm form) {
    return EntryWhere(kLayouts, [form](const FractionLayout& e) { return e.form == form; });
}
// Single finds the Max entry, as it stands before Min, and so yields the "MAX値 ：" caption and the
// cutting text.
const FractionLayout& FractionLayoutOf(ConvertedLayout layout) {
    return EntryWhere(kLayouts,
                      [layout](const FractionLayout& e) { return e.converted == layout; });
}
// Symmetric finds the General entry; SymmetricOrLimits has the same unconverted rows, so the panel
// looks alike either way.
const FractionLayout& FractionLayoutOf(RawLayout layout) {
    return EntryWhere(kLayouts, [layout](const FractionLayout& e) { return e.raw == layout; });
}

// The method text is a parameter of its own and layout.method is not read here, so a caller that
// wants the layout's text has to pass it.
PanelContent FractionConverted(const FractionLayout& layout, const FieldTexts* texts,
                               std::string_view method) {
    PanelContent content = ContentOf(layout.convertedRows, texts);
    content.separator = layout.separator;
    // The method is no Field, so the layouts do not list its row and it is appended to whatever
    // they give: Limits yields rows 1, 2 and 8. The text is copied, so the content does not depend
    // on the caller's buffer.
    content.rows.push_back({kMethodRow, kMethodCaption, std::string(method)});
    return content;
}

// Adds neither separator nor method row, as fra_tra has no controls for them.
PanelContent FractionRaw(const FractionLayout& layout, const FieldTexts* texts) {
    return ContentOf(layout.rawRows, texts);
}

}  // namespace tolvane::design
