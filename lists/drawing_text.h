#pragma once
// A result written in the notation of a metric drawing, by the form its core gave it:
// "31.24 ±0.51", "31.2 +0.3 -1.3", limits as "31.12 ~ 31.49" (lower ~ upper), "31.24 MAX". The
// drawing column, the text format and the browser page write every result through it.

#include <string>

#include "rules/conversion_result.h"

namespace tolvane::lists {

// What of a result is written.
enum class DrawingPart {
    // The converted dimension as the drawing carries it: a general tolerance is the title
    // block's, so the dimension stands alone; of a fraction's two forms, the first.
    Dimension,
    // The converted values as their panel holds them: a general tolerance too, and a fraction's
    // limits after "又は" ("22.23 ±0.4 又は 21.83 ~ 22.62").
    Converted,
    // The unconverted values as their panel holds them (the limits after "又は" have none).
    Raw,
};

// Appends that part of the result; nothing for an empty result.
void AppendDrawing(const ConversionResult& result, DrawingPart part, std::string& out);

}  // namespace tolvane::lists
