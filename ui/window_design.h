#pragma once
// The windows as data, without Qt: each window's controls in the order they are made (the order
// Tab reaches them), each with its name (its objectName), its kind, the control it lies in, its
// caption as the window opens and its place in twips. The Qt windows and the browser page build
// their controls from these tables alike.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/conversion_result.h"

namespace tolvane::design {

enum class Kind {
    Frame,   // a frame with its caption
    Option,  // an option button
    Check,   // a check box
    Label,
    Input,   // a text box that takes input
    Result,  // a read-only result box
    Button,
    Memo,   // a centred line on a coloured background
    Text,   // a read-only text with a scroll bar: a help window's text
    Image,  // the program icon
    Line,   // a horizontal line
    Menu,   // a menu of the menu bar, or an item of one (its parent a menu)
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent;  // the frame it lies in, or the window's own name
    std::string_view caption;
    int left;
    int top;
    int width;
    int height;
    int background = -1;  // 0xRRGGBB a memo or a label is filled with; -1 none
};

struct Window {
    std::string_view name;
    std::string_view caption;
    int clientWidth;  // twips
    int clientHeight;
    std::span<const Control> controls;
};

// The control so named, or none; Find aborts when the window lacks it, a fault of the caller.
const Control* Lookup(const Window& window, std::string_view name);
const Control& Find(const Window& window, std::string_view name);

// The captions the dimension rows and the result rows of both converters take.
inline constexpr std::string_view kDimensionCaption = "寸法値 ：";
inline constexpr std::string_view kUpperCaption = "上限値 ：";
inline constexpr std::string_view kLowerCaption = "下限値 ：";

// A row of a panel that shows one value of a result: its number (the last digit of its
// controls' names), its caption, what the value means.
struct MeaningRow {
    int row = 0;
    std::string_view caption;
    Field field = Field::Dimension;
};

// A numbered row of a result panel: its label and its box.
struct PanelRowNames {
    int row;
    std::string_view label;
    std::string_view box;
};

// A result panel: its frame, its rows, the separator line if it has one, and what clearing it
// gives back: hidden boxes grey or not, captions, and a box text.
struct PanelDesign {
    std::string_view frame{};
    std::span<const PanelRowNames> rows{};
    std::string_view separator{};
    bool greyWhenHidden = false;
    std::span<const std::pair<int, std::string_view>> clearedCaptions{};
    std::pair<int, std::string_view> clearedText{0, {}};
    int methodRow = 0;  // the row whose box is centred: the method's
};

// What a panel shows: rows with their captions and texts, and the separator line or not.
struct ShownRow {
    int row = 0;
    std::string_view caption;
    std::string text;
};
struct PanelContent {
    std::vector<ShownRow> rows;
    bool separator = false;
};

// The rows with their captions; with texts, each row with the text of its meaning.
PanelContent ContentOf(std::span<const MeaningRow> rows, const FieldTexts* texts = nullptr);

// A message's text as a message box shows it: its lines, stored joined by a carriage return,
// broken by a line feed.
std::string DisplayText(std::string_view text);

// The first entry of a window's table of layouts that fits; none is a fault of the table.
template <typename Entry, std::size_t N, typename Fits>
const Entry& EntryWhere(const std::array<Entry, N>& table, Fits fits) {
    for (const Entry& entry : table)
        if (fits(entry)) return entry;
    std::abort();
}

}  // namespace tolvane::design
