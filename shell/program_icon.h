#pragma once
// The program icon: a steel rule with inch and millimetre marks, drawn for each size from 16 to
// 512 pixels so that small and high-DPI renderings stay crisp.

#include <QIcon>

namespace tolvane {

// Every render, for drawing the icon inside a window at any size. Made once, on first use, from
// the renders' ready pixels; every copy shares the same pixmaps. Call while the application
// exists.
QIcon ProgramIcon();

// The renders that window managers draw from a window's icon (title bars, task bars,
// switchers): 16 to 128 pixels, 98 kB that the window system receives with every window. The
// larger renders would make that 1.4 MB; desktops take their large icons from the installed
// theme icons instead.
QIcon WindowIcon();

}  // namespace tolvane
