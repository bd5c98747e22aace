#pragma once
// The character encodings an input may come in: what its first bytes say (a byte-order mark,
// valid UTF-8, or else CP932 as Japanese Windows tools write), and a stream decoder from CP932
// or UTF-16 to UTF-8 through the C library's iconv, or on Windows through the system's code page
// conversions. A build with neither reads UTF-8 only; a front end that decodes for itself (a
// browser's TextDecoder) hands the library UTF-8.

#include <cstddef>
#include <string_view>

namespace tolvane::lists {

enum class Encoding { Auto, Utf8, Cp932, Utf16Le, Utf16Be };

// "UTF-8", "CP932", "UTF-16LE", "UTF-16BE"; "auto" for Auto.
std::string_view EncodingName(Encoding encoding);

// True when this build can decode the encoding (UTF-8 always; the others need iconv or Windows).
bool CanDecode(Encoding encoding);

// A file that is plainly no text, by its first bytes: what it looks like, in Japanese and in
// English, and what to do instead when there is something.
struct NotText {
    std::string_view japanese;
    std::string_view english;
    std::string_view adviceJapanese = {};
    std::string_view adviceEnglish = {};
    bool workbook = false;  // an .xlsx workbook, which a build that reads them reads as a sheet
};

// What the first bytes of an input say. `start` holds the first bytes read (all of them when the
// input is shorter). `choice` is the encoding asked for: Auto reads a byte-order mark, else takes
// UTF-8 when the start is valid UTF-8 (a character cut at its end allowed), else CP932 (UTF-8
// still in a build that cannot decode CP932); a UTF-16
// choice without a mark is little-endian, as Windows writes it.
struct InputStart {
    Encoding encoding = Encoding::Utf8;
    std::size_t markLength = 0;        // the byte-order mark to skip
    const NotText* notText = nullptr;  // set when the input looks like no text at all
};
InputStart ExamineStart(std::string_view start, Encoding choice);

// Decodes a stream of CP932 or UTF-16 to UTF-8, piece by piece. A byte (CP932) or a code unit
// (UTF-16) that does not decode becomes the byte 0xFF, never part of UTF-8, so that the line
// holding it is told apart as undecodable and shown with U+FFFD.
class Decoder {
public:
    explicit Decoder(Encoding encoding);  // Cp932, Utf16Le or Utf16Be, and CanDecode
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Decodes from the front of `in` into `out` (at most `room` bytes) and takes what it
    // decoded off `in`; gives the bytes written. A sequence cut at the end of `in` stays there for
    // the next piece, unless `last` says no piece follows.
    std::size_t decode(std::string_view& in, char* out, std::size_t room, bool last);

private:
    // Unused in a build that decodes nothing, whose decoder is never made.
    [[maybe_unused]] Encoding m_encoding;
    [[maybe_unused]] void* m_cd = nullptr;  // iconv's conversion, where iconv decodes
};

}  // namespace tolvane::lists
