#pragma once
// A converter window's panels laid out without a result, as a result of that layout shows
// them: the windows keep this for their tests alone.

#include "decimal/decimal_window.h"
#include "fraction/fraction_window.h"

namespace tolvane {

struct PanelLayoutAccess {
    static void ShowConverted(DecimalWindow& window, PanelLayout layout) {
        window.ShowConverted(layout);
    }
    static void ShowRaw(DecimalWindow& window, PanelLayout layout) { window.ShowRaw(layout); }
    static void ShowConverted(FractionWindow& window, ConvertedLayout layout) {
        window.ShowConverted(layout);
    }
    static void ShowRaw(FractionWindow& window, RawLayout layout) { window.ShowRaw(layout); }
};

}  // namespace tolvane
