#include "lists/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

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
        const std::size_t written = m_decoder->decode(waiting, m_buffer.data() + m_end,
                                                      m_buffer.size() - m_end, m_rawDone);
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
            const void* lf = std::memchr(m_buffer.data() + m_begin, '\n', m_end - m_begin);
            if (lf != nullptr) {
                m_begin =
                    static_cast<std::size_t>(static_cast<const char*>(lf) - m_buffer.data()) + 1;
                break;
            }
            m_begin = m_end;
            if (!fill()) return false;
        }
        m_skipping = false;
    }
    cut = false;
    m_cr = false;
    bool longer = false;      // blanks past the kept bytes were dropped
    std::size_t scanned = 0;  // bytes after m_begin known to hold no LF
    while (true) {
        char* begin = m_buffer.data() + m_begin;
        const void* lf = std::memchr(begin + scanned, '\n', m_end - m_begin - scanned);
        if (lf != nullptr) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
            m_begin += length + 1;
            if (length > m_keep) {
                cut = !OnlyBlanks(begin + m_keep, length - m_keep);
                line = std::string_view(begin, m_keep);
                return true;
            }
            line = std::string_view(begin, length);
            break;
        }
        scanned = m_end - m_begin;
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
            longer = true;
        }
        if (!fill()) {
            // The last line may lack its LF.
            if (m_begin == m_end) return false;
            line = std::string_view(m_buffer.data() + m_begin, m_end - m_begin);
            m_begin = m_end;
            if (longer) return true;
            break;
        }
    }
    m_cr = !line.empty() && line.back() == '\r';
    if (m_cr) line.remove_suffix(1);
    return true;
}

}  // namespace tolvane::lists
