#pragma once
// The program icon's renders as the build made them from resources/icons/tolvane-*.png: ready
// pixels that need no decoding, smallest first.

#include <cstdint>
#include <span>

namespace tolvane {

struct IconRender {
    int size;                     // pixels a side
    const std::uint32_t* pixels;  // size × size ARGB words, row by row, not premultiplied
};

std::span<const IconRender> ProgramIconRenders();

}  // namespace tolvane
