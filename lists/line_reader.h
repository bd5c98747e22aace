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

    // What the input is, as ExamineStart tells it from start(); when it leaves the choice of an
    // encoding to the bytes, from the whole input where it can be read through first (a
    // file, bytes in memory): UTF-8 only when all of it is.
    InputStart examine(Encoding choice);

    // Skips `skip` bytes of the start (a byte-order mark) and reads the rest of the input as
    // `encoding`, decoded to UTF-8. Before the first line, after start().
    void begin(std::size_t skip, Encoding encoding);

    // The next line without its line end (LF, CR LF or a CR alone), valid until the next call. A
    // line longer
    // than `keep` comes as its first `keep` bytes, and `cut` when more than blanks, tabs and CRs
    // were dropped after them. False at the end of the input and on a read error, whose errno
    // error() then gives.
    bool next(std::string_view& line, bool& cut);
    int error() const { return m_error; }
    // The line end of the line that next() gave: "\n", "\r\n", "\r", or none at the end.
    std::string_view lineEnd() const { return m_ending; }

private:
    bool fill();
    bool fillDecoded();
    void skipLfAfterCr();
    bool readMore(char* to, std::size_t room, std::size_t& got);
    bool restIsUtf8();

    int m_fd;
    std::string_view m_bytes;  // what is left to read when there is no file descriptor
    std::size_t m_keep;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_skipping = false;  // the rest of a cut line is still to be dropped
    bool m_done = false;
    int m_error = 0;
    std::string_view m_ending;
    bool m_lfAfterCr = false;  // an LF next is the end of the cut line before
    // Set when the input is decoded: its bytes wait in m_raw until they are decoded.
    std::unique_ptr<Decoder> m_decoder;
    std::vector<char> m_raw;
    std::size_t m_rawBegin = 0;
    std::size_t m_rawEnd = 0;
    bool m_rawDone = false;
};

}  // namespace tolvane::lists
