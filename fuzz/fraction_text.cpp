// The four tests of a fraction text, and its millimetre value, on any text in any box: the first
// byte chooses the box, the rest is the text.
#include "fraction/fraction_text.h"

#include <array>
#include <cmath>

#include "fuzz/checks.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

constexpr std::array<FractionBox, 9> kBoxes{
    FractionBox::Dim21, FractionBox::Dim22, FractionBox::Tg21, FractionBox::Tg22, FractionBox::Tg23,
    FractionBox::Tg24,  FractionBox::Ts23,  FractionBox::Ts21, FractionBox::Ts22};

// A piece has characters (a lone UTF-8 continuation byte is none) and is not exactly "0".
bool ValidPiece(const std::vector<std::string>& pieces, std::size_t i) {
    return i < pieces.size() && TextLength(pieces[i]) != 0 && pieces[i] != "0";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const FractionBox box = kBoxes[data[0] % kBoxes.size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto read = ReadFractionText(text, box);
    const auto* message = std::get_if<MessageId>(&read);
    // The text cut at every "/".
    std::vector<std::string> cut;
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        cut.push_back(text.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const bool wellFormed =
        !text.empty() && text != "0" && cut.size() >= 2 && ValidPiece(cut, 0) && ValidPiece(cut, 1);
    Require((message != nullptr) != wellFormed,
            "a text fails exactly when it is empty, 0, has no / or an empty or 0 piece", text);
    if (message) {
        const FractionMessages boxMessages = MessagesFor(box);
        Require(*message == boxMessages.wholeText || *message == boxMessages.noSlash ||
                    *message == boxMessages.badPiece,
                "a failure gives one of the box's messages", text);
        return 0;
    }
    const FractionPieces& pieces = std::get<FractionPieces>(read);
    Require(pieces.numerator == cut[0] && pieces.denominator == cut[1],
            "the pieces are the first two between the solidi", text);

    // The millimetre value exists or is refused; it is never inf or nan.
    if (const auto mm = SingleArithmetic::FractionMm(pieces.numerator, pieces.denominator)) {
        Require(std::isfinite(*mm), "a fraction's millimetre value is finite", text);
        CheckShownNumber(SingleToText(*mm), "FractionMm");
    }
    return 0;
}
