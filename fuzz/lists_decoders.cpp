// The decoders from CP932 and UTF-16 on any bytes: the first byte chooses the encoding and the
// size of the pieces the stream comes in (1 to 64 bytes), the rest is the stream. Text is
// encoded again with iconv, or on Windows with the system's conversions. The stream after more
// ASCII than the first read holds is taken for UTF-8 exactly when all of it is UTF-8.
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <unistd.h>

#include <array>
#include <string>

#include "fuzz/checks.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"
#include "lists/text_decoding.h"

using namespace tolvane;
using namespace tolvane::lists;
using namespace tolvane::fuzz;

namespace {

// The whole stream decoded by pieces of `piece` bytes, as the line reader hands them over.
std::string Decoded(Encoding encoding, std::string_view stream, std::size_t piece) {
    Decoder decoder(encoding);
    std::string out;
    std::string waiting;
    std::array<char, 256> room{};
    std::size_t at = 0;
    while (true) {
        const std::size_t take = std::min(piece, stream.size() - at);
        waiting.append(stream.substr(at, take));
        at += take;
        const bool last = at == stream.size();
        std::string_view in = waiting;
        while (true) {
            const std::size_t written = decoder.decode(in, room.data(), room.size(), last);
            out.append(room.data(), written);
            if (written == 0) break;
        }
        waiting.erase(0, waiting.size() - in.size());
        if (last) break;
    }
    Require(waiting.empty(), "nothing is left undecoded at the end");
    return out;
}

#ifdef _WIN32

std::string Encoded(Encoding encoding, const std::string& text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size)));
    Require(text.empty() || !wide.empty(), "decoded text is UTF-8");
    std::string out;
    if (encoding == Encoding::Cp932) {
        out.resize(wide.size() * 2);
        BOOL lost = FALSE;
        out.resize(static_cast<std::size_t>(::WideCharToMultiByte(
            932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(),
            static_cast<int>(out.size()), nullptr, &lost)));
        Require(!lost, "decoded text encodes again");
        return out;
    }
    for (const wchar_t unit : wide) {
        const auto u = static_cast<unsigned>(unit);
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFFU);
        out += encoding == Encoding::Utf16Be ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

#else

std::string Encoded(Encoding encoding, const std::string& text) {
    const char* name = encoding == Encoding::Cp932     ? "CP932"
                       : encoding == Encoding::Utf16Le ? "UTF-16LE"
                                                       : "UTF-16BE";
    const iconv_t cd = iconv_open(name, "UTF-8");
    Require(cd != reinterpret_cast<iconv_t>(-1), "the encoder opens");
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t left = out.size();
    Require(iconv(cd, &in, &inLeft, &to, &left) != static_cast<std::size_t>(-1),
            "decoded text encodes again");
    iconv_close(cd);
    out.resize(out.size() - left);
    return out;
}

#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr std::array<Encoding, 3> kEncodings{Encoding::Cp932, Encoding::Utf16Le,
                                                 Encoding::Utf16Be};
    const Encoding encoding = kEncodings[data[0] % 3];
    const std::size_t piece = data[0] / 3 % 64 + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The encoding of a file is decided on all of it, of a pipe on its start: ASCII longer than
    // one read before the stream hides it from the start.
    const std::string padded = std::string(70 * 1024, 'a') + std::string(stream);
    // A build that cannot decode CP932 takes all for UTF-8.
    const bool utf8 = ValidUtf8Length(stream) == stream.size() || !CanDecode(Encoding::Cp932);
    const int fd = MemoryFile(padded);
    for (const bool inFile : {false, true}) {
        LineReader reader = inFile ? LineReader(fd, 4096) : LineReader(padded, 4096);
        const InputStart start = reader.examine(Encoding::Auto);
        Require((start.encoding == Encoding::Utf8) == utf8,
                "UTF-8 exactly when the whole input is UTF-8");
    }
    ::close(fd);

    // The pieces do not matter: a character cut between two decodes as the whole one.
    const std::string text = Decoded(encoding, stream, piece);
    Require(text == Decoded(encoding, stream, stream.size() + 1),
            "the same text whatever the pieces");
    // The text is UTF-8 but for the mark of what did not decode, which nothing valid holds.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t valid = ValidUtf8Length(rest);
        rest.remove_prefix(valid);
        if (rest.empty()) break;
        Require(rest[0] == '\xFF', "only the mark of an undecodable byte is no UTF-8");
        rest.remove_prefix(1);
    }
    // A stream that decoded whole encodes back to its bytes; CP932 has a few characters with
    // two codes (NEC and IBM extensions), so there the bytes encoded decode to the same text.
    if (text.find('\xFF') == std::string::npos) {
        const std::string again = Encoded(encoding, text);
        if (encoding == Encoding::Cp932) {
            Require(Decoded(encoding, again, again.size() + 1) == text,
                    "re-encoded CP932 decodes to the same text");
        } else {
            Require(again == stream, "a decoded UTF-16 stream re-encodes to its bytes");
        }
    }
    return 0;
}
