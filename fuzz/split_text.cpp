// SplitText and the character services on any bytes. The first byte gives the separator's
// length (0 to 3), the separator follows, the rest is the text.
#include "fuzz/checks.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes of the first n characters.
std::string_view Prefix(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        if (n == 0) break;
        --n;
    }
    return text.substr(0, i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t length = std::min<std::size_t>(data[0] % 4, size - 1);
    const std::string_view separator = all.substr(1, length);
    const std::string_view text = all.substr(1 + length);
    const std::string detail = "'" + std::string(text) + "' at '" + std::string(separator) + "'";

    // Joined again with the separator, the pieces give the text; no piece holds a separator,
    // since every occurrence was cut.
    const std::vector<std::string> pieces = SplitText(text, separator);
    if (text.empty()) {
        Require(pieces.empty(), "an empty text gives no piece", detail);
    } else {
        Require(!pieces.empty(), "a text gives a piece", detail);
        std::string joined = pieces[0];
        for (std::size_t i = 1; i < pieces.size(); ++i)
            joined += std::string(separator) + pieces[i];
        Require(joined == text, "the pieces joined are the text", detail);
        if (!separator.empty())
            for (const std::string& piece : pieces)
                Require(piece.find(separator) == std::string::npos, "no piece holds a separator",
                        detail);
    }

    // Characters are counted alike by every service: the first n characters hold n of them
    // (or all), and the position found has the separator right after its characters.
    const std::size_t characters = TextLength(text);
    const std::size_t n = length == 0 ? characters / 2 : static_cast<unsigned char>(separator[0]);
    Require(TextLength(Prefix(text, n)) == std::min(n, characters),
            "the first n characters are n", detail);
    const std::size_t position = FindText(text, separator);
    if (separator.empty() || text.find(separator) == std::string_view::npos) {
        Require(separator.empty() || position == 0, "a separator not there is at 0", detail);
    } else if (!IsContinuationByte(separator[0])) {
        const std::string_view before = Prefix(text, position - 1);
        Require(text.substr(before.size()).substr(0, separator.size()) == separator,
                "the separator stands at its position", detail);
    }
    return 0;
}
