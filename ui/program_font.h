#pragma once
// The program font "ＭＳ ゴシック" 9 point, mapped to an installed Japanese gothic where the
// original is absent, and the application-wide set-up every window relies on.

#include <QFont>

namespace tolvane::ui {

inline constexpr const char* kProgramFontFamily = "ＭＳ ゴシック";
inline constexpr int kProgramFontPoints = 9;

QFont ProgramFont();
QFont BoldProgramFont();

// Style, font substitution and the program font; call once after QApplication exists.
void SetUpApplication();

}  // namespace tolvane::ui
