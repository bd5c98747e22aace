#pragma once
// The program font "ＭＳ ゴシック" 9 point, drawn by an installed Japanese gothic, and the
// application-wide set-up every window relies on.

#include <QFont>

namespace tolvane::ui {

inline constexpr const char* kProgramFontFamily = "ＭＳ ゴシック";
inline constexpr int kProgramFontPoints = 9;

// The installed family that draws the program font: VL Gothic (a round period and a slashed
// zero at 9 point) or else IPAGothic, both with 6 px half-width and 12 px full-width cells.
// Found once; only when neither is installed does the font go through fallback substitutes.
QString ProgramFontFamily();

QFont ProgramFont();
QFont BoldProgramFont();

// Font substitution and the program font; call once after QApplication exists. Every window,
// those Qt makes too (menus, message boxes), then holds the program font as its own, so that
// neither an application font nor a per-class font that a platform theme sets later reaches its
// controls. The style is Fusion unless the user names another with QT_STYLE_OVERRIDE or -style.
void SetUpApplication();

}  // namespace tolvane::ui
