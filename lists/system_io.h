#pragma once
// The system calls of the batch converter, one POSIX and one Windows side: reading and writing
// file descriptors, opening input files, terminals and the console, the processor count, and the
// program's arguments as UTF-8. The rest of the converter sees bytes and file descriptors only.

#include <cstddef>
#include <string>
#include <vector>

namespace tolvane::lists::system {

// Up to `size` bytes read from or written to `fd`: the count moved, 0 at the end of the input,
// -1 with errno set on an error. A Windows console delivers what is typed as UTF-8, and its
// Ctrl-Z ends the input as Ctrl-D ends it on a POSIX terminal.
long long ReadSome(int fd, char* data, std::size_t size);
long long WriteSome(int fd, const char* data, std::size_t size);

// The file named in UTF-8 opened for reading its bytes as they are, not inherited by child
// processes; -1 with errno set when it cannot be read, EISDIR for a folder.
int OpenForReading(const std::string& name);

// The file named in UTF-8 opened for writing, made empty or created; -1 with errno set when it
// cannot be written.
int OpenForWriting(const std::string& name);
void Close(int fd);

// The first bytes of a regular file, read without moving its position: the count, or -1 for a
// file of another kind (a pipe, a terminal), which cannot be read twice.
long long ReadStart(int fd, char* data, std::size_t size);
// The same `ahead` bytes past the position of a regular file, which stays where it was: the
// count, 0 at the end of the file, or -1 for a file of another kind.
long long ReadAhead(int fd, unsigned long long ahead, char* data, std::size_t size);

// Whether `fd` is a terminal a user watches (on Windows a console; the NUL device is none).
bool IsTerminal(int fd);

// The processors this process may run on, at least 1.
unsigned ProcessorCount();

// Standard input, output and error carry the program's bytes unchanged for the rest of the run.
// On Windows: binary mode (no CR added before LF, no end at a 0x1A byte) on every standard
// stream but console input, which ReadSome reads as UTF-16; a console's code pages are UTF-8
// until the program ends. Nothing to do on POSIX.
void PrepareStandardStreams();

#ifdef _WIN32
// The program's arguments, which Windows gives in UTF-16 (wmain), as UTF-8 texts in argv's form
// for getopt.
class Utf8Arguments {
public:
    Utf8Arguments(int argc, wchar_t** argv);
    int count() const { return static_cast<int>(m_texts.size()); }
    char** values() { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_pointers;
};
#endif

}  // namespace tolvane::lists::system
