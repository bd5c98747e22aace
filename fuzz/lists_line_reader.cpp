// The batch converter's line reader on any bytes, through a pipe-like file of its own and over
// the same bytes in memory: the first byte sets how much of a line is kept (1 to 256 bytes), the
// rest is the stream.
#include <unistd.h>

#include "fuzz/checks.h"
#include "lists/line_reader.h"

using namespace tolvane;
using namespace tolvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keep = static_cast<std::size_t>(data[0]) + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int fd = MemoryFile(stream);

    // The lines are the stream cut at every LF, CR LF and CR alone, a last piece without one
    // being a line too. A line longer than `keep` bytes comes as its first `keep` bytes, marked
    // cut unless only blanks and tabs follow them; any other line comes whole. Nothing is lost
    // or added, and the reader never stops early.
    lists::LineReader reader(fd, keep);
    lists::LineReader memory(stream, keep);  // the same lines from the bytes themselves
    std::string_view rest = stream;
    std::string_view line;
    bool cut = false;
    std::size_t number = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        std::string_view expected = rest.substr(0, end);
        const bool crLf = end != std::string_view::npos && rest.substr(end, 2) == "\r\n";
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + (crLf ? 2 : 1));
        const bool longer = expected.size() > keep;
        const bool tooLong =
            longer && expected.find_first_not_of(" \t", keep) != std::string_view::npos;
        if (longer) expected = expected.substr(0, keep);
        ++number;
        const std::string where = "line " + std::to_string(number);
        Require(reader.next(line, cut), "every line is read", where);
        Require(cut == tooLong, "a line is cut exactly when it is too long", where);
        Require(line == expected, "a line is read as written", where);
        Require(memory.next(line, cut), "every line is read from memory", where);
        Require(cut == tooLong && line == expected, "memory gives the file's lines", where);
    }
    Require(!reader.next(line, cut), "nothing follows the last line");
    Require(!memory.next(line, cut), "nothing follows the last line in memory");
    Require(reader.error() == 0, "a memory file reads without error");
    ::close(fd);
    return 0;
}
