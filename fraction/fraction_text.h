#pragma once
// Fraction texts: the four tests that a numerator/denominator text must pass, the message that
// each failing test gives in each input box, and the millimetre value of a fraction.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/messages.h"
#include "rules/work_values.h"

namespace tolvane {

// The input boxes of the fraction window that take a fraction text.
enum class FractionBox {
    Dim21,  // txt_dim21: dimension or upper limit
    Dim22,  // txt_dim22: lower limit
    Tg21,   // txt_tg21 to txt_tg24: the general-tolerance slots
    Tg22,
    Tg23,
    Tg24,
    Ts23,  // txt_ts23: the ± tolerance
    Ts21,  // txt_ts21: the plus tolerance
    Ts22,  // txt_ts22: the minus tolerance
};

// The box's messages for its three failing tests.
struct FractionMessages {
    MessageId wholeText;  // empty or exactly "0"
    MessageId noSlash;    // no "/" in the text
    MessageId badPiece;   // numerator or denominator empty or exactly "0"
};
FractionMessages MessagesFor(FractionBox box);

// True for the two dimension boxes, whose pieces go to ScratchPieces1.
bool IsDimensionBox(FractionBox box);

// Whole-text tests of the two dimension boxes: the text is neither empty nor "0".
void CheckDimensionText(std::string_view dim21Text, WorkValues& values);  // DimTextOk
void CheckLowerText(std::string_view dim22Text, WorkValues& values);      // NumeratorOk
// Piece tests: the first two pieces are neither empty nor exactly "0".
void CheckDimensionParts(WorkValues& values);  // ScratchPieces1 -> NumeratorOk, DenominatorOk
void CheckToleranceParts(WorkValues& values);  // ScratchPieces2 -> TolNumeratorOk, TolDenominatorOk

// The four tests in order on the box's text: the first failure gives its message; on success the
// pieces are in ScratchPieces1 (dimension boxes) or ScratchPieces2 (tolerance boxes).
std::optional<MessageId> ReadFractionText(std::string_view text, FractionBox box,
                                          WorkValues& values);

// Numerator over denominator times 25.4 in double precision, stored to single. Raises
// ConversionError for a piece that is not a number, a zero denominator and a value beyond the
// single range.
float FractionToMm(const std::vector<std::string>& pieces);
// The same without raising: nothing where FractionToMm raises.
std::optional<float> TryFractionToMm(const std::vector<std::string>& pieces);

}  // namespace tolvane
