/*
 * Holds the main, help and version windows as constant tables, and answers questions about them
 * without Qt. A window's controls, its design and its actions are separate tables joined by name
 * strings, so a renamed control or window must change in each table that spells it; the compiler
 * does not check this. Callers take a design to build a window, then look up its actions by window
 * name and control name. The accessors hand out references and views into static data, and nothing
 * here keeps state between calls.
 */
#include "shell/shell_design.h"

#include "shell/help_texts.h"

namespace tolvane::design {

namespace {

// The line under the menu bar is one pixel high; the menu bar's menus and items come after the
// client area's controls.
constexpr Control kMain[] = {
    {"Line1", Kind::Line, "frm01", "", 0, 0, 4680, 15},
    {"cdm01", Kind::Button, "frm01", "実行", 3480, 120, 975, 375},
    {"cmd02", Kind::Button, "frm01", "クリア", 3480, 720, 975, 375},
    {"cmd03", Kind::Button, "frm01", "ヘルプ", 3480, 1320, 975, 375},
    {"cmd04", Kind::Button, "frm01", "終了", 3480, 1920, 975, 375},
    {"fra01", Kind::Frame, "frm01", " 換算種別選択 ", 240, 480, 2775, 1455},
    {"opt01", Kind::Option, "fra01", "少数表示寸法の変換", 360, 480, 2055, 255},
    {"opt02", Kind::Option, "fra01", "分数表示寸法の変換", 360, 960, 2055, 255},
    {"men01", Kind::Menu, "frm01", "終了(&X)", 0, 0, 0, 0},
    {"men02", Kind::Menu, "frm01", "ヘルプ(&H)", 0, 0, 0, 0},
    {"men021", Kind::Menu, "men02", "換算基準と免責", 0, 0, 0, 0},
    {"men022", Kind::Menu, "men02", "換算種別", 0, 0, 0, 0},
    {"man029", Kind::Menu, "men02", "バージョン情報(&V)", 0, 0, 0, 0},
};

// Each help window: its text box at 120,120 and its close button.
constexpr Control kBasisHelp[] = {
    {"Text1", Kind::Text, "frm02", "", 120, 120, 6015, 2775},
    {"cdmh01", Kind::Button, "frm02", "閉じる", 2640, 3000, 975, 375},
};
constexpr Control kKindsHelp[] = {
    {"Text1", Kind::Text, "frm03", "", 120, 120, 6015, 2775},
    {"cmdh02", Kind::Button, "frm03", "閉じる", 2640, 3000, 975, 375},
};
// The button's top follows from the text box: 120 + 5175 = 5295, and a gap of 105 gives 5400. The
// other help windows keep the same gap, so a taller text box moves the button and needs a taller
// window.
constexpr Control kDecimalHelp[] = {
    {"txth11", Kind::Text, "frm12", "", 120, 120, 11055, 5175},
    {"cmdh12", Kind::Button, "frm12", "閉じる", 5160, 5400, 975, 375},
};
constexpr Control kFractionHelp[] = {
    {"Text1", Kind::Text, "frm22", "", 120, 120, 11175, 5775},
    {"cmdh22", Kind::Button, "frm22", "閉じる", 5280, 6000, 975, 375},
};

// The icon, the program's name and version on white, and OK.
constexpr Control kVersion[] = {
    {"Image1", Kind::Image, "frm04", "", 240, 360, 480, 480},
    {"Label1", Kind::Label, "frm04", "ソフトウェア名", 1080, 240, 1335, 255, 0xFFFFFF},
    {"Label2", Kind::Label, "frm04", "： Tolvane", 2400, 240, 2175, 255, 0xFFFFFF},
    {"Label3", Kind::Label, "frm04", "バージョン", 1080, 600, 1335, 255, 0xFFFFFF},
    {"Label4", Kind::Label, "frm04", "： Version 0.0.3", 2400, 600, 2175, 255, 0xFFFFFF},
    {"cmdv01", Kind::Button, "frm04", "OK", 4200, 1920, 975, 375},
};

// The width must equal Line1's 4680 for the line to span the window. The lowest button ends at
// 1920 + 375 = 2295, which leaves 90 below it.
constexpr Window kMainWindow{"frm01", "Tolvane", 4680, 2385, kMain};
constexpr Window kBasisWindow{"frm02", "ヘルプ -基準と免責", 6270, 3480, kBasisHelp};
constexpr Window kKindsWindow{"frm03", "ヘルプ -換算種別", 6270, 3480, kKindsHelp};
constexpr Window kDecimalWindow{"frm12", "ヘルプ -少数表示寸法換算", 11325, 5835, kDecimalHelp};
constexpr Window kFractionWindow{"frm22", "ヘルプ -分数表示寸法の換算", 11460, 6450, kFractionHelp};
constexpr Window kVersionWindow{"frm04", "バージョン情報", 5280, 2385, kVersion};

// The main window's 実行 opens the chosen converter; クリア turns both kinds off; ヘルプ and the
// help menu open the help windows, the menu's last item the version window.
constexpr Action kMainActions[] = {
    {"cdm01", "execute"},        {"cmd02", "clear"},          {"cmd03", "open", "frm03"},
    {"cmd04", "exit"},           {"men01", "exit"},           {"men021", "open", "frm02"},
    {"men022", "open", "frm03"}, {"man029", "open", "frm04"},
};
constexpr Action kBasisActions[] = {{"cdmh01", "close"}};
constexpr Action kKindsActions[] = {{"cmdh02", "close"}};
constexpr Action kDecimalHelpActions[] = {{"cmdh12", "close"}};
constexpr Action kFractionHelpActions[] = {{"cmdh22", "close"}};
// VersionWindow connects its button straight to close without reading this row, so a change here
// alone does not alter that window.
constexpr Action kVersionActions[] = {{"cmdv01", "close"}};

}  // namespace

// The window name comes first because control names repeat between windows: Text1 is in frm02,
// frm03 and frm22. The match is exact, and a name without a table, such as frm11, gives an empty
// span.
std::span<const Action> ActionsOf(std::string_view windowName) {
    if (windowName == "frm01") return kMainActions;
    if (windowName == "frm02") return kBasisActions;
    if (windowName == "frm03") return kKindsActions;
    if (windowName == "frm12") return kDecimalHelpActions;
    if (windowName == "frm22") return kFractionHelpActions;
    if (windowName == "frm04") return kVersionActions;
    return {};
}

const Window& MainWindowDesign() {
    return kMainWindow;
}
const Window& BasisHelpDesign() {
    return kBasisWindow;
}
const Window& KindsHelpDesign() {
    return kKindsWindow;
}
const Window& DecimalHelpDesign() {
    return kDecimalWindow;
}
const Window& FractionHelpDesign() {
    return kFractionWindow;
}
// VersionWindow makes a closing button of each control that is neither an image nor a label, so a
// control of another kind added to this design would become one too.
const Window& VersionWindowDesign() {
    return kVersionWindow;
}

// The decimal kind is tested first and wins if both flags are set. With neither, as after
// MainClearWrites, the result holds the message instead of a window name.
std::variant<std::string_view, MessageId> MainExecute(bool decimal, bool fraction) {
    if (decimal) return std::string_view("frm11");
    if (fraction) return std::string_view("frm21");
    return MessageId::MsgChooseConversionKind;
}

Writes MainClearWrites() {
    // Both options are written, so the result does not depend on which one was on.
    return {{Op::Checked, "opt01", false}, {Op::Checked, "opt02", false}};
}

std::string_view HelpTextOf(std::string_view windowName) {
    // Binding by reference reads the table's own entries, not copies; the first entry with the
    // name wins.
    for (const auto& [name, text] : kHelpTexts)
        if (name == windowName) return text;
    return {};
}

}  // namespace tolvane::design
