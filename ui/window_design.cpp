/*
 * Finds a window's controls by name and turns stored rows and messages into what is displayed,
 * keeping no state of its own.
 */
#include "ui/window_design.h"

#include <algorithm>
#include <cstdlib>

namespace tolvane::design {

// A linear search: the first match wins, and the pointer leads into the window's own table.
const Control* Lookup(const Window& window, std::string_view name) {
    const auto found = std::find_if(window.controls.begin(), window.controls.end(),
                                    [name](const Control& c) { return c.name == name; });
    return found == window.controls.end() ? nullptr : &*found;
}

const Control& Find(const Window& window, std::string_view name) {
    const Control* found = Lookup(window, name);
    if (found == nullptr) std::abort();
    return *found;
}

// Keeps the order of the rows; without texts each text is empty, and the separator stays false.
PanelContent ContentOf(std::span<const MeaningRow> rows, const FieldTexts* texts) {
    PanelContent content;
    for (const MeaningRow& row : rows)
        content.rows.push_back(
            {row.row, row.caption, texts != nullptr ? At(*texts, row.field) : std::string()});
    return content;
}

std::string DisplayText(std::string_view text) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    return shown;
}

}  // namespace tolvane::design
