#pragma once
// The program icon: a steel rule with inch and millimetre marks, drawn for each size from 16 to
// 512 pixels so that small and high-DPI renderings stay crisp.

#include <QIcon>

namespace tolvane {

QIcon ProgramIcon();

// Makes the program icon the icon of every window; call once after QApplication exists.
void SetUpProgramIcon();

}  // namespace tolvane
