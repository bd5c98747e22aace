#include "cli/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/system_io.h"

namespace tolvane::batch {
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

// Moves what is left to the front and reads more after it; false when nothing more comes.
bool LineReader::fill() {
    if (m_done) return false;
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    while (true) {
        long long n = 0;
        if (m_fd < 0) {
            // Bytes in memory come through the buffer as a read would bring them.
            const std::size_t size = std::min(m_bytes.size(), m_buffer.size() - m_end);
            std::memcpy(m_buffer.data() + m_end, m_bytes.data(), size);
            m_bytes.remove_prefix(size);
            n = static_cast<long long>(size);
        } else {
            n = system::ReadSome(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
        }
        if (n > 0) {
            m_end += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) m_error = errno;
        m_done = true;
        return false;
    }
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
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

}  // namespace tolvane::batch
