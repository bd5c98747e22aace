#pragma once
// The system calls of the batch converter, one POSIX and one Windows side: reading and writing
// file descriptors, opening input files, terminals and the console, the processor count, and the
// program's arguments as UTF-8. The rest of the converter sees bytes and file descriptors only.

#include <cstddef>
#include <optional>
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

// What tells one file from another: the device and the inode, on Windows the volume and the
// file ID, so that two names (or a name and an open file) are found to be one file.
struct FileId {
    unsigned long long device = 0;
    unsigned long long file = 0;
    bool operator==(const FileId&) const = default;
};
// The identity of an open regular file, or of the regular file a name gives (through its links);
// nothing for a file of another kind (a terminal, a pipe, a device) or one that does not exist.
std::optional<FileId> RegularFileId(int fd);
std::optional<FileId> RegularFileId(const std::string& name);

// A file written whole or not at all: the bytes go to a new file beside the target, in the same
// folder, which takes the target's name only at commit(); a run that fails or is interrupted
// (SIGINT, SIGTERM, SIGHUP remove it; on Windows Ctrl+C, Ctrl+Break and the console's closing)
// leaves the target as it was. A target that exists and is no regular file (a device such as
// /dev/null or NUL, a pipe) is written directly, as is an existing file in a folder where no
// file can be made.
class FileReplacement {
public:
    explicit FileReplacement(std::string target) : m_target(std::move(target)) {}
    ~FileReplacement() { discard(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the file the bytes go to; false with errno set when it cannot be made.
    bool open();
    int fd() const { return m_fd; }
    // The name of the file the bytes go to, for a writer that opens it by name itself, after
    // closeFd().
    const std::string& path() const { return m_path; }
    void closeFd();
    // The written file takes the target's name; false with errno set when it cannot.
    bool commit();
    // The written file is removed (nothing happens to a target written directly).
    void discard();

private:
    std::string m_target;
    std::string m_path;
    int m_fd = -1;
    bool m_pending = false;  // a new file that is neither committed nor discarded
};

// The first bytes of a regular file, read without moving its position: the count, or -1 for a
// file of another kind (a pipe, a terminal), which cannot be read twice.
long long ReadStart(int fd, char* data, std::size_t size);
// The same `ahead` bytes past the position of a regular file, which stays where it was: the
// count, 0 at the end of the file, or -1 for a file of another kind.
long long ReadAhead(int fd, unsigned long long ahead, char* data, std::size_t size);

// Every byte left to read from `fd`, appended to `bytes`; false with errno set on a read error.
bool ReadAll(int fd, std::string& bytes);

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
