#pragma once
// The main window, the help windows and the version window as data, without Qt; and the help
// texts, as stored.

#include <span>
#include <string_view>
#include <variant>

#include "rules/messages.h"
#include "ui/control_writes.h"
#include "ui/window_design.h"

namespace tolvane::design {

const Window& MainWindowDesign();     // frm01
const Window& BasisHelpDesign();      // frm02
const Window& KindsHelpDesign();      // frm03
const Window& DecimalHelpDesign();    // frm12
const Window& FractionHelpDesign();   // frm22
const Window& VersionWindowDesign();  // frm04

// The main window's 実行: the converter of the chosen kind opens (its window's name), or the
// one message asks for a kind.
std::variant<std::string_view, MessageId> MainExecute(bool decimal, bool fraction);
// The main window's クリア, and its opening: both kinds off.
Writes MainClearWrites();

// What a button or a menu item of the main window, a help window or the version window does:
// "execute", "clear", "exit", "close", or "open" the window named.
struct Action {
    std::string_view control;
    std::string_view action;
    std::string_view window = {};
};
std::span<const Action> ActionsOf(std::string_view windowName);

// Where the secondary windows open on the screen, in twips.
inline constexpr int kDialogLeft = 750;
inline constexpr int kDialogTop = 1335;

// The text of the help window so named, as stored: every line ends with CR LF, the last one
// too; empty for another name.
std::string_view HelpTextOf(std::string_view windowName);

}  // namespace tolvane::design
