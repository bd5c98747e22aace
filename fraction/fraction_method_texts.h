#pragma once
// The method texts of the fraction converter's converted panel: every layout writes one into the
// method box txt_ans28, and a MIN result replaces it with its own.

#include <string_view>

#include "fraction/fraction_execute.h"

namespace tolvane {

inline constexpr const char* kRoundMethodText = "3桁目を4捨5入し2桁表示";
inline constexpr const char* kCutMethodText = "3桁目を切捨て2桁表示";

// The text that a converted layout writes into the method box.
constexpr std::string_view LayoutMethodText(ConvertedLayout layout) {
    return layout == ConvertedLayout::Single ? kCutMethodText : kRoundMethodText;
}

// The method text that the window shows with a result.
inline std::string_view ShownMethodText(const FractionResult& result) {
    return result.methodText ? std::string_view(*result.methodText)
                             : LayoutMethodText(result.converted);
}

}  // namespace tolvane
