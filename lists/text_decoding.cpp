#include "lists/text_decoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

#include "lists/line_text.h"

#if TOLVANE_HAVE_ICONV
#include <iconv.h>
#elif defined(_WIN32)
#include <windows.h>

#include <climits>
#include <cstring>
#elif defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <cstring>
#endif

namespace tolvane::lists {
namespace {

using namespace std::string_view_literals;

struct Signature {
    std::string_view bytes;
    std::size_t at;
    NotText what;
};

// Files that a user may give by mistake, by the bytes they start with.
const std::array kSignatures{
    Signature{"\x89PNG\r\n\x1A\n"sv, 0, {"PNG 画像", "a PNG image"}},
    Signature{"\xFF\xD8\xFF"sv, 0, {"JPEG 画像", "a JPEG image"}},
    Signature{"GIF87a"sv, 0, {"GIF 画像", "a GIF image"}},
    Signature{"GIF89a"sv, 0, {"GIF 画像", "a GIF image"}},
    Signature{"II*\0"sv, 0, {"TIFF 画像", "a TIFF image"}},
    Signature{"MM\0*"sv, 0, {"TIFF 画像", "a TIFF image"}},
    Signature{"WEBP"sv, 8, {"WebP 画像", "a WebP image"}},
    Signature{"%PDF-"sv, 0, {"PDF 文書", "a PDF document"}},
    Signature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv,
              0,
              {"Office 97-2003 のファイル (.xls, .doc)", "an Office 97-2003 file (.xls, .doc)",
               "。.xls は CSV で保存して --column で読んで下さい",
               "; save a sheet as CSV and read that with --column"}},
    Signature{"\x1F\x8B"sv, 0, {"gzip 圧縮ファイル", "a gzip file"}},
    Signature{"7z\xBC\xAF\x27\x1C"sv, 0, {"7z アーカイブ", "a 7z archive"}},
    Signature{"Rar!\x1A\x07"sv, 0, {"RAR アーカイブ", "a RAR archive"}},
    Signature{"\x7F"
              "ELF"sv,
              0,
              {"実行ファイル", "an executable"}},
};

// What a ZIP archive holds, by the names of its first entries.
// A build that reads workbooks reads an .xlsx as a sheet; one that does not says to save a CSV.
#if TOLVANE_XLSX_READER
constexpr bool kReadsWorkbooks = true;
#else
constexpr bool kReadsWorkbooks = false;
#endif
const NotText kXlsx{"Excel ブック (.xlsx)", "an Excel workbook (.xlsx)",
                    kReadsWorkbooks ? "。--column で寸法の列を選んで読んで下さい"
                                    : "。CSV で保存して --column で読んで下さい",
                    kReadsWorkbooks ? "; read it with --column to choose the dimension's column"
                                    : "; save it as CSV and read that with --column",
                    kReadsWorkbooks};
const NotText kOds{"表計算ドキュメント (.ods)", "a spreadsheet document (.ods)",
                   "。CSV で保存して --column で読んで下さい",
                   "; save it as CSV and read that with --column"};
const NotText kDocx{"Word 文書 (.docx)", "a Word document (.docx)"};
const NotText kZip{"ZIP アーカイブ", "a ZIP archive"};

const NotText* LookAtStart(std::string_view start) {
    if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) {
        if (start.find("xl/") != std::string_view::npos) return &kXlsx;
        if (start.find("opendocument.spreadsheet") != std::string_view::npos) return &kOds;
        if (start.find("word/") != std::string_view::npos) return &kDocx;
        return &kZip;
    }
    for (const Signature& s : kSignatures) {
        if (start.size() >= s.at + s.bytes.size() && start.substr(s.at, s.bytes.size()) == s.bytes)
            return &s.what;
    }
    return nullptr;
}

// True when the bytes are valid UTF-8 but for a character cut at their end.
bool StartsAsUtf8(std::string_view start) {
    const std::size_t valid = ValidUtf8Length(start);
    const std::string_view rest = start.substr(valid);
    if (rest.empty()) return true;
    if (rest.size() >= 4) return false;
    const auto lead = static_cast<unsigned char>(rest[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || rest.size() >= length) return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if ((static_cast<unsigned char>(rest[i]) & 0xC0U) != 0x80U) return false;
    return true;
}

}  // namespace

std::string_view EncodingName(Encoding encoding) {
    // In the order of Encoding.
    static constexpr std::array<std::string_view, 5> kNames{"auto", "UTF-8", "CP932", "UTF-16LE",
                                                            "UTF-16BE"};
    return kNames[static_cast<std::size_t>(encoding)];
}

InputStart ExamineStart(std::string_view start, Encoding choice) {
    InputStart s;
    s.notText = LookAtStart(start);
    const bool utf8Mark = start.starts_with("\xEF\xBB\xBF");
    const bool leMark = start.starts_with("\xFF\xFE");
    const bool beMark = start.starts_with("\xFE\xFF");
    switch (choice) {
        case Encoding::Auto:
            if (leMark || beMark) {
                s.encoding = leMark ? Encoding::Utf16Le : Encoding::Utf16Be;
                s.markLength = 2;
            } else if (utf8Mark) {
                s.markLength = 3;
            } else if (!StartsAsUtf8(start) && CanDecode(Encoding::Cp932)) {
                s.encoding = Encoding::Cp932;
            }
            break;
        case Encoding::Utf8:
        case Encoding::Cp932:
            s.encoding = choice;
            s.markLength = utf8Mark ? 3 : 0;
            break;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            s.encoding = beMark ? Encoding::Utf16Be : leMark ? Encoding::Utf16Le : choice;
            s.markLength = leMark || beMark ? 2 : 0;
            break;
    }
    return s;
}

#if TOLVANE_HAVE_ICONV

namespace {

constexpr char kUndecodable = '\xFF';

iconv_t Open(Encoding encoding) {
    if (encoding == Encoding::Cp932) {
        // glibc names Microsoft's table CP932; a C library without it (musl) has Shift_JIS.
        for (const char* name : {"CP932", "SHIFT_JIS"}) {
            const iconv_t cd = iconv_open("UTF-8", name);
            if (cd != reinterpret_cast<iconv_t>(-1)) return cd;
        }
        return reinterpret_cast<iconv_t>(-1);
    }
    if (encoding == Encoding::Utf16Le) return iconv_open("UTF-8", "UTF-16LE");
    if (encoding == Encoding::Utf16Be) return iconv_open("UTF-8", "UTF-16BE");
    return reinterpret_cast<iconv_t>(-1);
}

}  // namespace

bool CanDecode(Encoding encoding) {
    if (encoding == Encoding::Utf8 || encoding == Encoding::Auto) return true;
    const iconv_t cd = Open(encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

Decoder::Decoder(Encoding encoding) : m_encoding(encoding), m_cd(Open(encoding)) {
    if (m_cd == reinterpret_cast<void*>(-1)) std::abort();  // CanDecode said no
}

Decoder::~Decoder() {
    iconv_close(static_cast<iconv_t>(m_cd));
}

std::size_t Decoder::decode(std::string_view& in, char* out, std::size_t room, bool last) {
    const auto cd = static_cast<iconv_t>(m_cd);
    const std::size_t unit = m_encoding == Encoding::Cp932 ? 1 : 2;  // skipped when undecodable
    char* at = out;
    std::size_t left = room;
    while (!in.empty() && left > 0) {
        char* from = const_cast<char*>(in.data());  // iconv's signature; it only reads
        std::size_t inLeft = in.size();
        const std::size_t done = iconv(cd, &from, &inLeft, &at, &left);
        const int error = errno;
        in.remove_prefix(in.size() - inLeft);
        if (done != static_cast<std::size_t>(-1) || error == E2BIG) break;
        if (error == EINVAL && !last) break;  // a cut sequence waits for the next piece
        if (left == 0) break;                 // the mark goes in the next call's room
        // A byte or unit that does not decode, or a sequence cut at the very end: one marker.
        *at++ = kUndecodable;
        --left;
        in.remove_prefix(error == EINVAL ? in.size() : std::min(unit, in.size()));
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return room - left;
}

#elif defined(_WIN32)

// The system's own conversions: CP932 to UTF-16 by code page 932, UTF-16 to UTF-8. Both are
// asked to fail on what does not decode rather than put in a default character, and then the
// characters of the failed piece go one by one, so that each undecodable byte or unit becomes
// one marker, as iconv's are. Runs of ASCII, the bulk of a list, are copied without a call.

namespace {

constexpr char kUndecodable = '\xFF';
constexpr UINT kCp932 = 932;
// Characters taken per call, at most: bounds the UTF-16 held between the two conversions.
constexpr std::size_t kChunk = 512;
// UTF-8 bytes that one CP932 byte or one UTF-16 unit decodes to, at most.
constexpr std::size_t kGrowth = 3;

unsigned Byte(char c) {
    return static_cast<unsigned char>(c);
}

// UTF-16 of whole characters to UTF-8 into `out`; 0 when it does not fit in `room`.
std::size_t ToUtf8(const wchar_t* wide, std::size_t count, char* out, std::size_t room) {
    const int written = ::WideCharToMultiByte(
        CP_UTF8, WC_ERR_INVALID_CHARS, wide, static_cast<int>(count), out,
        static_cast<int>(std::min<std::size_t>(room, INT_MAX)), nullptr, nullptr);
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

// Length of the CP932 character that starts with this byte: 2 for a lead byte.
std::size_t Cp932Length(char c) {
    return ::IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(c)) ? 2 : 1;
}

std::size_t DecodeCp932(std::string_view& in, char* out, std::size_t room, bool last) {
    std::size_t at = 0;
    std::size_t written = 0;
    std::array<wchar_t, kChunk> wide{};
    while (at < in.size() && written < room) {
        if (Byte(in[at]) < 0x80) {
            std::size_t end = at;
            const std::size_t limit = at + std::min(in.size() - at, room - written);
            while (end < limit && Byte(in[end]) < 0x80) ++end;
            std::memcpy(out + written, in.data() + at, end - at);
            written += end - at;
            at = end;
            continue;
        }
        // Whole characters up to the next ASCII byte, as many as surely fit in the room left
        // (the first one in any case).
        std::size_t end = at;
        while (end < in.size() && Byte(in[end]) >= 0x80 && end - at < kChunk) {
            const std::size_t next = end + Cp932Length(in[end]);
            if (next > in.size()) break;  // a character cut at the end of the piece
            if (end > at && (next - at) * kGrowth > room - written) break;
            end = next;
        }
        if (end == at) {
            if (!last) break;  // the cut character waits for the next piece
            out[written++] = kUndecodable;
            at = in.size();
            break;
        }
        const int count = ::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, in.data() + at,
                                                static_cast<int>(end - at), wide.data(),
                                                static_cast<int>(wide.size()));
        if (count > 0) {
            const std::size_t n =
                ToUtf8(wide.data(), static_cast<std::size_t>(count), out + written, room - written);
            if (n == 0) break;  // no room for the first character: the next call's
            written += n;
            at = end;
            continue;
        }
        // Something in the run does not decode: its first character alone, the marker for its
        // first byte when that fails too (the byte after may begin a character of its own).
        const std::size_t length = Cp932Length(in[at]);
        const int one = ::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, in.data() + at,
                                              static_cast<int>(length), wide.data(),
                                              static_cast<int>(wide.size()));
        if (one > 0) {
            const std::size_t n =
                ToUtf8(wide.data(), static_cast<std::size_t>(one), out + written, room - written);
            if (n == 0) break;
            written += n;
            at += length;
        } else {
            out[written++] = kUndecodable;
            ++at;
        }
    }
    in.remove_prefix(at);
    return written;
}

bool IsHigh(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::size_t DecodeUtf16(std::string_view& in, char* out, std::size_t room, bool last,
                        bool bigEndian) {
    const auto unitAt = [&](std::size_t i) {
        const unsigned first = Byte(in[i]);
        const unsigned second = Byte(in[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    std::size_t at = 0;
    std::size_t written = 0;
    std::array<wchar_t, kChunk> wide{};
    while (in.size() - at >= 2 && written < room) {
        if (unitAt(at) < 0x80) {
            while (in.size() - at >= 2 && written < room && unitAt(at) < 0x80) {
                out[written++] = static_cast<char>(unitAt(at));
                at += 2;
            }
            continue;
        }
        // Whole characters up to the next ASCII unit or the first lone surrogate.
        std::size_t count = 0;
        std::size_t end = at;
        bool cut = false;
        while (in.size() - end >= 2 && count + 2 <= kChunk) {
            const unsigned unit = unitAt(end);
            if (unit < 0x80 || IsLow(unit)) break;
            std::size_t units = 1;
            if (IsHigh(unit)) {
                cut = in.size() - end < 4;
                if (cut || !IsLow(unitAt(end + 2))) break;
                units = 2;
            }
            if (count > 0 && (count + units) * kGrowth > room - written) break;
            wide[count++] = static_cast<wchar_t>(unit);
            if (units == 2) wide[count++] = static_cast<wchar_t>(unitAt(end + 2));
            end += 2 * units;
        }
        if (count > 0) {
            const std::size_t n = ToUtf8(wide.data(), count, out + written, room - written);
            if (n == 0) break;  // no room for the first character: the next call's
            written += n;
            at = end;
            continue;
        }
        if (cut && !last) break;  // a pair cut at the end of the piece waits for the next one
        out[written++] = kUndecodable;
        at = cut ? in.size() : at + 2;
    }
    // A byte short of a unit at the very end.
    if (last && in.size() - at == 1 && written < room) {
        out[written++] = kUndecodable;
        at = in.size();
    }
    in.remove_prefix(at);
    return written;
}

}  // namespace

bool CanDecode(Encoding encoding) {
    return encoding != Encoding::Cp932 || ::IsValidCodePage(kCp932) != 0;
}

Decoder::Decoder(Encoding encoding) : m_encoding(encoding) {
    if (encoding == Encoding::Utf8 || encoding == Encoding::Auto || !CanDecode(encoding))
        std::abort();  // nothing to decode, or CanDecode said no
}

Decoder::~Decoder() = default;

std::size_t Decoder::decode(std::string_view& in, char* out, std::size_t room, bool last) {
    if (m_encoding == Encoding::Cp932) return DecodeCp932(in, out, room, last);
    return DecodeUtf16(in, out, room, last, m_encoding == Encoding::Utf16Be);
}

#elif defined(__EMSCRIPTEN__)

// In the browser the decoding tables are the browser's own (WHATWG Shift_JIS is Microsoft's
// CP932 table); the runs of characters handed to it and the markers for what does not decode
// are as iconv's, byte for byte: each byte of CP932 or unit of UTF-16 that does not decode is one
// marker, and the bytes after it start characters of their own.

namespace {

constexpr char kUndecodable = '\xFF';

// Decodes whole characters from `from` (`size` bytes, none cut) into UTF-8 at `out`, which has room
// for three bytes a byte of them: the bytes written, or -1 when some byte does not decode.
// `encoding` 0 CP932, 1 UTF-16LE, 2 UTF-16BE.
// clang-format off
EM_JS(int, tolvane_decode_run, (int encoding, const char* from, std::size_t size, char* out,
                                std::size_t room), {
    const names = ["shift_jis", "utf-16le", "utf-16be"];
    const made = globalThis.tolvaneDecoders || (globalThis.tolvaneDecoders = []);
    const decoder = made[encoding] ||
        (made[encoding] = new TextDecoder(names[encoding], {fatal: true, ignoreBOM: true}));
    let text;
    try {
        text = decoder.decode(HEAPU8.subarray(from, from + size));
    } catch (e) {
        return -1;
    }
    return new TextEncoder().encodeInto(text, HEAPU8.subarray(out, out + room)).written;
});
// clang-format on

unsigned Byte(char c) {
    return static_cast<unsigned char>(c);
}

// The bytes of the character that starts at `at`, as far as its first bytes tell; an ASCII
// character gives 0.
std::size_t CharacterLength(Encoding encoding, std::string_view in, std::size_t at) {
    if (encoding == Encoding::Cp932) {
        const unsigned lead = Byte(in[at]);
        if (lead < 0x80) return 0;
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    }
    if (in.size() - at < 2) return 2;
    const unsigned unit = encoding == Encoding::Utf16Be ? (Byte(in[at]) << 8) | Byte(in[at + 1])
                                                        : (Byte(in[at + 1]) << 8) | Byte(in[at]);
    if (unit < 0x80) return 0;
    return unit >= 0xD800 && unit <= 0xDBFF ? 4 : 2;
}

}  // namespace

bool CanDecode(Encoding) {
    return true;
}

Decoder::Decoder(Encoding encoding) : m_encoding(encoding) {
    if (encoding == Encoding::Utf8 || encoding == Encoding::Auto)
        std::abort();  // nothing to decode
}

Decoder::~Decoder() = default;

std::size_t Decoder::decode(std::string_view& in, char* out, std::size_t room, bool last) {
    constexpr std::size_t kGrowth = 3;    // UTF-8 bytes a byte of the input decodes to, at most
    constexpr std::size_t kChunk = 1024;  // bytes handed over at once, at most
    const int code = m_encoding == Encoding::Cp932 ? 0 : m_encoding == Encoding::Utf16Le ? 1 : 2;
    const std::size_t unit = m_encoding == Encoding::Cp932 ? 1 : 2;
    std::size_t at = 0;
    std::size_t written = 0;
    while (at < in.size() && written < room) {
        if (in.size() - at < unit) {  // a byte short of a UTF-16 unit
            if (!last) break;
            out[written++] = kUndecodable;
            at = in.size();
            break;
        }
        if (CharacterLength(m_encoding, in, at) == 0) {
            const std::size_t take = std::min(kChunk, room - written);
            for (std::size_t n = 0; n < take && in.size() - at >= unit; ++n) {
                if (CharacterLength(m_encoding, in, at) != 0) break;
                out[written++] = in[unit == 1 ? at : m_encoding == Encoding::Utf16Be ? at + 1 : at];
                at += unit;
            }
            continue;
        }
        // Whole characters up to the next ASCII one, as many as surely fit in the room left.
        std::size_t end = at;
        while (end < in.size() && end - at < kChunk) {
            const std::size_t length = CharacterLength(m_encoding, in, end);
            if (length == 0 || end + length > in.size()) break;
            if ((end + length - at) * kGrowth > room - written) break;
            end += length;
        }
        if (end == at) {
            const std::size_t length = CharacterLength(m_encoding, in, at);
            if (at + length > in.size()) {  // a character cut at the end of the piece
                if (!last) break;
                out[written++] = kUndecodable;
                at = in.size();
                break;
            }
            break;  // no room for the first character: the next call's
        }
        // The CP932 of the C library has no character for the byte 0x80, which WHATWG's has.
        const bool lone80 =
            m_encoding == Encoding::Cp932 && std::memchr(in.data() + at, 0x80, end - at);
        const int n = lone80 ? -1
                             : tolvane_decode_run(code, in.data() + at, end - at, out + written,
                                                  room - written);
        if (n >= 0) {
            written += static_cast<std::size_t>(n);
            at = end;
            continue;
        }
        // Something in the run does not decode: its first character alone, the marker for its
        // first byte or unit when that fails too.
        const std::size_t length = CharacterLength(m_encoding, in, at);
        const int one =
            m_encoding == Encoding::Cp932 && Byte(in[at]) == 0x80
                ? -1
                : tolvane_decode_run(code, in.data() + at, length, out + written, room - written);
        if (one >= 0) {
            written += static_cast<std::size_t>(one);
            at += length;
        } else {
            out[written++] = kUndecodable;
            at += unit;
        }
    }
    in.remove_prefix(at);
    return written;
}

#else

bool CanDecode(Encoding encoding) {
    return encoding == Encoding::Utf8 || encoding == Encoding::Auto;
}

Decoder::Decoder(Encoding encoding) : m_encoding(encoding) {
    std::abort();  // CanDecode said no
}

Decoder::~Decoder() = default;

std::size_t Decoder::decode(std::string_view&, char*, std::size_t, bool) {
    return 0;
}

#endif

}  // namespace tolvane::lists
