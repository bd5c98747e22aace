#include "lists/line_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "lists/line_text.h"
#include "lists/system_io.h"

namespace tolvane::lists {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

// Blanks, tabs and CRs only: what may follow the kept part of a line without cutting it.
bool OnlyBlanks(const char* at, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (at[i] != ' ' && at[i] != '\t' && at[i] != '\r') return false;
    return true;
}

// Where the first line end (an LF, or a CR: CR LF and a CR alone both end a line) of the bytes
// is; `length` when there is none. Eight bytes at a time, the last few as a word of their own:
// the lowest byte marked is the first line end, as a false mark lies only above a true one.
std::size_t LineEnd(const char* at, std::size_t length) {
    const auto ends = [](std::uint64_t word) {
        return ZeroBytes(word ^ (kEachByte * '\n')) | ZeroBytes(word ^ (kEachByte * '\r'));
    };
    std::size_t i = 0;
    if constexpr (std::endian::native != std::endian::little) {
        // The first byte is the word's highest there, and a false mark may lie before a true one.
        while (i < length && at[i] != '\n' && at[i] != '\r') ++i;
        return i;
    }
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at + i, 8);
        if (const std::uint64_t marks = ends(word); marks != 0)
            return i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    }
    if (i == length) return length;
    std::uint64_t word = 0;  // the bytes past the end are zeros, no line end
    std::memcpy(&word, at + i, length - i);
    const std::uint64_t marks = ends(word);
    return marks != 0 ? i + static_cast<std::size_t>(std::countr_zero(marks)) / 8 : length;
}

// ValidUtf8Length, with runs of ASCII passed 32 bytes at a time: a whole file goes through it.
std::size_t ValidLength(std::string_view text) {
    constexpr std::size_t kBlock = 32;
    std::size_t at = 0;
    while (true) {
        while (at + kBlock <= text.size()) {
            std::uint64_t words[4];
            std::memcpy(words, text.data() + at, kBlock);
            if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
            at += kBlock;
        }
        if (at + kBlock > text.size()) return at + ValidUtf8Length(text.substr(at));
        // The block, and a character begun in it and ended after it.
        const std::string_view part = text.substr(at, kBlock + 3);
        const std::size_t valid = ValidUtf8Length(part);
        if (valid < kBlock) return at + valid;
        at += valid;
    }
}

}  // namespace

LineReader::LineReader(int fd, std::size_t keep)
    : m_fd(fd), m_keep(keep), m_buffer(kReadSize + keep) {}

LineReader::LineReader(std::string_view bytes, std::size_t keep)
    : m_fd(-1), m_bytes(bytes), m_keep(keep), m_buffer(kReadSize + keep) {}

// Reads what comes into `to`; false at the end of the input or on an error.
bool LineReader::readMore(char* to, std::size_t room, std::size_t& got) {
    if (m_fd < 0) {
        // Bytes in memory come through the buffer as a read would bring them.
        got = std::min(m_bytes.size(), room);
        if (got > 0) std::memcpy(to, m_bytes.data(), got);
        m_bytes.remove_prefix(got);
        return got > 0;
    }
    while (true) {
        const long long n = system::ReadSome(m_fd, to, room);
        if (n > 0) {
            got = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) m_error = errno;
        return false;
    }
}

// Moves what is left to the front and reads more after it; false when nothing more comes.
bool LineReader::fill() {
    if (m_done) return false;
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    if (m_decoder) return fillDecoded();
    std::size_t got = 0;
    if (!readMore(m_buffer.data() + m_end, m_buffer.size() - m_end, got)) {
        m_done = true;
        return false;
    }
    m_end += got;
    return true;
}

// Decodes the bytes waiting, reading more when none are left, until some text comes.
bool LineReader::fillDecoded() {
    while (true) {
        std::string_view waiting(m_raw.data() + m_rawBegin, m_rawEnd - m_rawBegin);
        const std::size_t written =
            m_decoder->decode(waiting, m_buffer.data() + m_end, m_buffer.size() - m_end, m_rawDone);
        m_rawBegin = m_rawEnd - waiting.size();
        m_end += written;
        if (written > 0) return true;
        if (m_rawDone) {
            m_done = true;
            return false;
        }
        // What is left is a sequence cut short: it goes to the front, the next bytes after it.
        std::memmove(m_raw.data(), m_raw.data() + m_rawBegin, m_rawEnd - m_rawBegin);
        m_rawEnd -= m_rawBegin;
        m_rawBegin = 0;
        std::size_t got = 0;
        if (readMore(m_raw.data() + m_rawEnd, m_raw.size() - m_rawEnd, got)) {
            m_rawEnd += got;
        } else {
            m_rawDone = true;
        }
    }
}

std::string_view LineReader::start() {
    if (m_end == 0 && !m_done) {
        // One read: a file gives its first 64 KiB, a terminal or a pipe what it has, so that a
        // line typed is converted at once.
        std::size_t got = 0;
        if (readMore(m_buffer.data(), kReadSize, got)) {
            m_end = got;
        } else {
            m_done = true;
        }
    }
    return {m_buffer.data() + m_begin, m_end - m_begin};
}

InputStart LineReader::examine(Encoding choice) {
    InputStart s = ExamineStart(start(), choice);
    if (choice == Encoding::Auto && s.encoding == Encoding::Utf8 && s.markLength == 0 &&
        s.notText == nullptr && CanDecode(Encoding::Cp932) && !restIsUtf8())
        s.encoding = Encoding::Cp932;
    return s;
}

// Whether the start and the rest of the input after it are valid UTF-8 together; true of a pipe
// or a terminal, whose rest cannot be read ahead.
bool LineReader::restIsUtf8() {
    const std::string_view held(m_buffer.data() + m_begin, m_end - m_begin);
    // A character cut at the end of the start goes on in what follows.
    const std::string_view tail = held.substr(ValidLength(held));
    if (tail.size() >= 4) return false;
    std::vector<char> piece(kReadSize + 4);
    std::memcpy(piece.data(), tail.data(), tail.size());
    std::size_t carried = tail.size();
    std::string_view rest = m_bytes;
    unsigned long long ahead = 0;
    while (true) {
        std::size_t got = 0;
        if (m_fd < 0) {
            got = std::min(rest.size(), kReadSize);
            std::memcpy(piece.data() + carried, rest.data(), got);
            rest.remove_prefix(got);
        } else {
            const long long n = system::ReadAhead(m_fd, ahead, piece.data() + carried, kReadSize);
            if (n < 0) return true;
            got = static_cast<std::size_t>(n);
            ahead += got;
        }
        const std::string_view text(piece.data(), carried + got);
        const std::size_t valid = ValidLength(text);
        if (got == 0) return valid == text.size();
        carried = text.size() - valid;
        if (carried >= 4) return false;
        std::memmove(piece.data(), piece.data() + valid, carried);
    }
}

void LineReader::begin(std::size_t skip, Encoding encoding) {
    m_begin += skip;
    if (encoding == Encoding::Utf8 || encoding == Encoding::Auto) return;
    // The bytes read so far are the first to decode.
    m_decoder = std::make_unique<Decoder>(encoding);
    m_raw.resize(kReadSize);
    m_rawEnd = m_end - m_begin;
    std::memcpy(m_raw.data(), m_buffer.data() + m_begin, m_rawEnd);
    m_rawDone = m_done;
    m_done = false;
    m_begin = m_end = 0;
}

bool LineReader::next(std::string_view& line, bool& cut) {
    if (m_skipping) {
        m_begin += m_keep;
        while (true) {
            const std::size_t at = LineEnd(m_buffer.data() + m_begin, m_end - m_begin);
            if (at < m_end - m_begin) {
                m_begin += at + 1;
                if (m_buffer[m_begin - 1] == '\r') skipLfAfterCr();
                break;
            }
            m_begin = m_end;
            if (!fill()) return false;
        }
        m_skipping = false;
    }
    if (m_lfAfterCr) {
        // A line cut and ended by a CR at the end of the buffer: an LF after it ends it too.
        m_lfAfterCr = false;
        if (m_begin == m_end) fill();
        if (m_begin < m_end && m_buffer[m_begin] == '\n') ++m_begin;
    }
    cut = false;
    m_ending = {};
    std::size_t scanned = 0;  // bytes after m_begin known to hold no line end
    while (true) {
        char* begin = m_buffer.data() + m_begin;
        const std::size_t held = m_end - m_begin;
        const std::size_t at = scanned + LineEnd(begin + scanned, held - scanned);
        if (at < held) {
            if (begin[at] == '\r' && at + 1 == held && at <= m_keep && !m_done) {
                // Whether an LF follows the CR is in the next read.
                scanned = at;
                if (fill()) continue;
                begin = m_buffer.data() + m_begin;
            }
            const bool crLf =
                begin[at] == '\r' && at + 1 < m_end - m_begin && begin[at + 1] == '\n';
            m_ending = crLf ? "\r\n" : begin[at] == '\r' ? "\r" : "\n";
            m_begin += at + m_ending.size();
            if (at > m_keep) {
                if (m_ending == "\r") skipLfAfterCr();
                cut = !OnlyBlanks(begin + m_keep, at - m_keep);
                line = std::string_view(begin, m_keep);
                return true;
            }
            line = std::string_view(begin, at);
            return true;
        }
        scanned = held;
        if (scanned > m_keep) {
            line = std::string_view(begin, m_keep);
            if (!OnlyBlanks(begin + m_keep, scanned - m_keep)) {
                cut = true;
                m_skipping = true;
                return true;
            }
            // Blanks past the kept bytes end a line, whatever their number: they are dropped
            // and the line read on.
            m_end = m_begin + m_keep;
            scanned = m_keep;
        }
        if (!fill()) {
            // The last line may lack its line end.
            if (m_begin == m_end) return false;
            line = std::string_view(m_buffer.data() + m_begin, m_end - m_begin);
            m_begin = m_end;
            return true;
        }
    }
}

// After a cut line that a CR ended: an LF right after the CR belongs to its line end.
void LineReader::skipLfAfterCr() {
    if (m_begin < m_end) {
        if (m_buffer[m_begin] == '\n') ++m_begin;
    } else {
        m_lfAfterCr = true;
    }
}

}  // namespace tolvane::lists
