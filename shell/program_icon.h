#pragma once
// The program icon: a steel rule with inch and millimetre marks, drawn for each size from 16 to
// 512 pixels so that small and high-DPI renderings stay crisp.

#include <QIcon>

namespace tolvane {

// One icon for the whole run, made on first use from the renders' ready pixels: every copy
// shares the same pixmaps. Call while the application exists.
QIcon ProgramIcon();

}  // namespace tolvane
