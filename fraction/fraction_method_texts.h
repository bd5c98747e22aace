#pragma once
// The method texts of the fraction converter: every value is rounded to 2 decimals, a MAX value
// cut and a MIN value raised there. The window's method box keeps the rounding text when hidden.

namespace tolvane {

inline constexpr const char* kRoundMethodText = "3桁目を4捨5入し2桁表示";
inline constexpr const char* kCutMethodText = "3桁目を切捨て2桁表示";
inline constexpr const char* kRaiseMethodText = "3桁目を切上げ2桁表示";

}  // namespace tolvane
