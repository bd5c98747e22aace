#include "lists/display_width.h"

#include <utf8proc.h>

namespace tolvane::lists {

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t n = utf8proc_iterate(bytes, left, &cp);
        if (n <= 0) {
            // Not UTF-8 after all: the byte takes a column, as a terminal shows a replacement.
            ++width;
            ++bytes;
            --left;
            continue;
        }
        width += static_cast<std::size_t>(utf8proc_charwidth(cp));
        bytes += n;
        left -= n;
    }
    return width;
}

}  // namespace tolvane::lists
