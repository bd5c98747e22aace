#pragma once
// Reads lines from a file descriptor through one fixed buffer: memory stays the same whatever
// the length of the input or of a line, and a terminal gets each line as soon as it is typed.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "lists/text_decoding.h"

namespace tolvane::lists {

class LineReader {
public:
    // `keep` is the most of one line that is kept; the rest of a longer line is skipped.
    LineReader(int fd, std::size_t keep);
    // The same over bytes in memory, which stay valid while the reader reads them.
    LineReader(std::string_view bytes, std::size_t keep);

    // The first bytes of the input, read but not yet taken: one read, so up to 64 KiB of a file
    // and what a pipe or a terminal has at once. ExamineStart tells from them what the input is.
    std::string_view start();

    // Skips `skip` bytes of the start (a byte-order mark) and reads the rest of the input as
    // `encoding`, decoded to UTF-8. Before the first line, after start().
    void begin(std::size_t skip, Encoding encoding);

    // The next line without its LF and a CR before it, valid until the next call. A line longer
    // than `keep` comes as its first `keep` bytes, and `cut` when more than blanks, tabs and CRs
    // were dropped after them. False at the end of the input and on a read error, whose errno
    // error() then gives.
    bool next(std::string_view& line, bool& cut);
    int error() const { return m_error; }
    // True when the line that next() gave ended in CR LF.
    bool endedInCr() const { return m_cr; }

private:
    bool fill();
    bool fillDecoded();
    bool readMore(char* to, std::size_t room, std::size_t& got);

    int m_fd;
    std::string_view m_bytes;  // what is left to read when there is no file descriptor
    std::size_t m_keep;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_skipping = false;  // the rest of a cut line is still to be dropped
    bool m_done = false;
    int m_error = 0;
    bool m_cr = false;
    // Set when the input is decoded: its bytes wait in m_raw until they are decoded.
    std::unique_ptr<Decoder> m_decoder;
    std::vector<char> m_raw;
    std::size_t m_rawBegin = 0;
    std::size_t m_rawEnd = 0;
    bool m_rawDone = false;
};

}  // namespace tolvane::lists
