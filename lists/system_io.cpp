#include "lists/system_io.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string>
#include <thread>

namespace tolvane::lists::system {
namespace {

// msvcrt counts bytes in an unsigned int.
unsigned int Count(std::size_t size) {
    return static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
}

HANDLE Handle(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A console answers GetConsoleMode; a file, a pipe and the NUL device do not (msvcrt's isatty
// takes NUL for a terminal, as it takes every character device).
bool IsConsole(int fd) {
    DWORD mode = 0;
    const HANDLE handle = Handle(fd);
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

std::wstring ToWide(const std::string& text) {
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8(const wchar_t* text, std::size_t count, std::string& out) {
    const int size = static_cast<int>(std::min<std::size_t>(count, INT_MAX / 3));
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    ::WideCharToMultiByte(CP_UTF8, 0, text, size, out.data() + at, length, nullptr, nullptr);
}

// Console input: read as UTF-16 (ReadFile under a UTF-8 input code page loses every non-ASCII
// character on many Windows versions) and handed on as UTF-8. Ctrl-Z ends the input, as in
// msvcrt's text mode.
class ConsoleInput {
public:
    long long read(HANDLE handle, char* data, std::size_t size) {
        while (m_pending.size() == m_taken) {
            if (m_ended) return 0;
            m_pending.clear();
            m_taken = 0;
            if (!fill(handle)) return -1;
        }
        const std::size_t n = std::min(size, m_pending.size() - m_taken);
        std::copy_n(m_pending.data() + m_taken, n, data);
        m_taken += n;
        return static_cast<long long>(n);
    }

private:
    bool fill(HANDLE handle) {
        wchar_t wide[4096];
        std::size_t have = 0;
        if (m_highSurrogate != 0) wide[have++] = m_highSurrogate;
        m_highSurrogate = 0;
        DWORD got = 0;
        if (::ReadConsoleW(handle, wide + have, static_cast<DWORD>(std::size(wide) - have), &got,
                           nullptr) == 0) {
            errno = EIO;
            return false;
        }
        if (got == 0) m_ended = true;
        have += got;
        const wchar_t* end = std::find(wide, wide + have, L'\x1A');
        if (end != wide + have) {
            m_ended = true;
        } else if (!m_ended && have > 0 && IS_HIGH_SURROGATE(wide[have - 1])) {
            // Its low half comes with the next read.
            m_highSurrogate = wide[--have];
            end = wide + have;
        }
        AppendUtf8(wide, static_cast<std::size_t>(end - wide), m_pending);
        return true;
    }

    std::string m_pending;
    std::size_t m_taken = 0;
    wchar_t m_highSurrogate = 0;
    bool m_ended = false;
};

UINT g_inputCodePage = 0;
UINT g_outputCodePage = 0;

void RestoreCodePages() {
    if (g_inputCodePage != 0) ::SetConsoleCP(g_inputCodePage);
    if (g_outputCodePage != 0) ::SetConsoleOutputCP(g_outputCodePage);
}

// Ctrl-C and a closed console window end the program without exit's handlers: the console gets
// its code pages back first, then the default handler ends the program.
BOOL WINAPI OnConsoleEnd(DWORD) {
    RestoreCodePages();
    return FALSE;
}

}  // namespace

long long ReadSome(int fd, char* data, std::size_t size) {
    if (IsConsole(fd)) {
        static ConsoleInput console;
        return console.read(Handle(fd), data, size);
    }
    return ::_read(fd, data, Count(size));
}

long long WriteSome(int fd, const char* data, std::size_t size) {
    const int n = ::_write(fd, data, Count(size));
    // msvcrt gives EINVAL for a pipe whose reader has gone (ERROR_NO_DATA); it is EPIPE, as on
    // POSIX.
    if (n < 0 && errno == EINVAL && ::GetFileType(Handle(fd)) == FILE_TYPE_PIPE) errno = EPIPE;
    return n;
}

namespace {

// The console's names: CON, CONIN$, also as \\.\CON, in any case.
bool NamesConsole(const std::string& name) {
    std::string word = name.starts_with("\\\\.\\") ? name.substr(4) : name;
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word == "CON" || word == "CONIN$";
}

}  // namespace

int OpenForReading(const std::string& name) {
    const std::wstring wide = ToWide(name);
    if (NamesConsole(name)) {
        // The console's input, which ReadSome reads as typed; ENXIO when there is none.
        const HANDLE console =
            ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD mode = 0;
        if (console == INVALID_HANDLE_VALUE || ::GetConsoleMode(console, &mode) == 0) {
            if (console != INVALID_HANDLE_VALUE) ::CloseHandle(console);
            errno = ENXIO;
            return -1;
        }
        const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(console), _O_RDONLY);
        if (fd < 0) ::CloseHandle(console);
        return fd;
    }
    const int fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd >= 0) return fd;
    // msvcrt refuses to open a folder with EACCES; its stat does not take a folder's name with
    // a slash or backslash after it, which the system's attributes do.
    const int error = errno;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    errno = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                ? EISDIR
                : error;
    return -1;
}

int OpenForWriting(const std::string& name) {
    const std::wstring wide = ToWide(name);
    return ::_wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

void Close(int fd) {
    ::_close(fd);
}

namespace {

std::optional<FileId> IdOfRegular(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(handle, &info) == 0 ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    return FileId{
        info.dwVolumeSerialNumber,
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// The file or device named, opened to be asked what it is, not to be read or written.
HANDLE OpenToAsk(const std::string& name) {
    return ::CreateFileW(ToWide(name).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The new file not yet committed, which Ctrl+C, Ctrl+Break and the console's closing remove
// before the program ends. The file is opened with leave to delete it, so it can go while it is
// written; the workbook's writer opens it without, while it writes the workbook at the end of
// the run, and its closing is waited for (three seconds at most).
SRWLOCK g_pendingLock = SRWLOCK_INIT;
std::wstring g_pendingPath;

BOOL WINAPI RemovePendingOnEnd(DWORD) {
    ::AcquireSRWLockExclusive(&g_pendingLock);
    if (!g_pendingPath.empty()) {
        for (int wait = 0; wait < 300 && ::DeleteFileW(g_pendingPath.c_str()) == 0 &&
                           ::GetLastError() == ERROR_SHARING_VIOLATION;
             ++wait)
            ::Sleep(10);
        g_pendingPath.clear();
    }
    ::ReleaseSRWLockExclusive(&g_pendingLock);
    return FALSE;  // the next handler, at last the one that ends the program
}

// The file the handler removes; none when empty.
void SetPending(const std::wstring& path) {
    static const bool handled = ::SetConsoleCtrlHandler(RemovePendingOnEnd, TRUE) != 0;
    static_cast<void>(handled);
    ::AcquireSRWLockExclusive(&g_pendingLock);
    g_pendingPath = path;
    ::ReleaseSRWLockExclusive(&g_pendingLock);
}

// Renames or removes the pending file (`to` null) unless the handler has removed it already:
// false then, or when the rename fails.
bool EndPending(const std::wstring& path, const wchar_t* to) {
    ::AcquireSRWLockExclusive(&g_pendingLock);
    const bool pending = g_pendingPath == path;
    bool done = false;
    if (pending) {
        done = to != nullptr && ::MoveFileExW(path.c_str(), to, MOVEFILE_REPLACE_EXISTING) != 0;
        if (!done) ::DeleteFileW(path.c_str());
        g_pendingPath.clear();
    }
    ::ReleaseSRWLockExclusive(&g_pendingLock);
    return done;
}

// The errno of a file that could not be made, as msvcrt gives it.
int CreationErrno(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_DISK_FULL:
            return ENOSPC;
        case ERROR_ACCESS_DENIED:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_CANNOT_MAKE:
        case ERROR_WRITE_PROTECT:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        default:
            return EINVAL;
    }
}

// A new file opened for writing, with leave for others to delete it; -1 with errno set.
int CreateDeletable(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = CreationErrno(::GetLastError());
        return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        ::DeleteFileW(path.c_str());
        errno = EMFILE;
    }
    return fd;
}

}  // namespace

std::optional<FileId> RegularFileId(int fd) {
    return IdOfRegular(Handle(fd));
}

std::optional<FileId> RegularFileId(const std::string& name) {
    const HANDLE handle = OpenToAsk(name);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileId> id = IdOfRegular(handle);
    ::CloseHandle(handle);
    return id;
}

bool FileReplacement::open() {
    bool exists = false;
    bool regular = true;
    if (const HANDLE handle = OpenToAsk(m_target); handle != INVALID_HANDLE_VALUE) {
        exists = true;
        regular = ::GetFileType(handle) == FILE_TYPE_DISK;
        ::CloseHandle(handle);
    }
    const auto direct = [&] {
        m_path = m_target;
        m_fd = OpenForWriting(m_target);
        return m_fd >= 0;
    };
    if (!regular) return direct();
    // A name of its own beside the target: the process and a count.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string path = m_target + ".~" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(attempt);
        // Named to the handler first, so that the file is never there unguarded.
        const std::wstring wide = ToWide(path);
        SetPending(wide);
        const int fd = CreateDeletable(wide);
        if (fd >= 0) {
            m_path = path;
            m_fd = fd;
            m_pending = true;
            return true;
        }
        SetPending({});
        if (errno != EEXIST) break;
    }
    if (exists && errno == EACCES) return direct();
    return false;
}

bool FileReplacement::commit() {
    const bool closed = m_fd < 0 || ::_close(m_fd) == 0;
    m_fd = -1;
    if (!m_pending) return closed;
    const std::wstring target = ToWide(m_target);
    const bool renamed = EndPending(ToWide(m_path), closed ? target.c_str() : nullptr);
    if (!renamed) errno = EACCES;
    m_pending = false;
    return renamed;
}

void FileReplacement::discard() {
    closeFd();
    if (!m_pending) return;
    EndPending(ToWide(m_path), nullptr);
    m_pending = false;
}

long long ReadStart(int fd, char* data, std::size_t size) {
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFREG) == 0) return -1;
    const long long at = ::_lseeki64(fd, 0, SEEK_CUR);
    if (at < 0 || ::_lseeki64(fd, 0, SEEK_SET) < 0) return -1;
    const long long n = ::_read(fd, data, Count(size));
    ::_lseeki64(fd, at, SEEK_SET);
    return n;
}

long long ReadAhead(int fd, unsigned long long ahead, char* data, std::size_t size) {
    struct _stat64 info {};
    if (::_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFREG) == 0) return -1;
    const long long at = ::_lseeki64(fd, 0, SEEK_CUR);
    if (at < 0 || ::_lseeki64(fd, at + static_cast<long long>(ahead), SEEK_SET) < 0) return -1;
    const long long n = ::_read(fd, data, Count(size));
    ::_lseeki64(fd, at, SEEK_SET);
    return n;
}

bool IsTerminal(int fd) {
    return IsConsole(fd);
}

unsigned ProcessorCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void PrepareStandardStreams() {
    if (!IsConsole(0)) ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
    if (IsConsole(0) || IsConsole(1) || IsConsole(2)) {
        g_inputCodePage = ::GetConsoleCP();
        g_outputCodePage = ::GetConsoleOutputCP();
        ::SetConsoleCP(CP_UTF8);
        ::SetConsoleOutputCP(CP_UTF8);
        std::atexit(RestoreCodePages);
        ::SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
    }
}

Utf8Arguments::Utf8Arguments(int argc, wchar_t** argv) {
    for (int i = 0; i < argc; ++i) {
        std::string text;
        AppendUtf8(argv[i], std::wcslen(argv[i]), text);
        m_texts.push_back(std::move(text));
    }
    for (std::string& text : m_texts) m_pointers.push_back(text.data());
    m_pointers.push_back(nullptr);
}

}  // namespace tolvane::lists::system

#else

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace tolvane::lists::system {

long long ReadSome(int fd, char* data, std::size_t size) {
    return ::read(fd, data, size);
}

long long WriteSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}

int OpenForReading(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

int OpenForWriting(const std::string& name) {
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

void Close(int fd) {
    ::close(fd);
}

namespace {

std::optional<FileId> IdOfRegular(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    return FileId{static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino)};
}

// The new file not yet committed, which a signal that ends the program removes.
char g_pendingPath[PATH_MAX + 64] = {};

void RemovePendingAndEnd(int signal) {
    if (g_pendingPath[0] != '\0') ::unlink(g_pendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void SetPending(const std::string& path) {
    if (path.size() >= sizeof g_pendingPath) return;
    std::copy(path.begin(), path.end(), g_pendingPath);
    g_pendingPath[path.size()] = '\0';
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, RemovePendingAndEnd);
}

void ClearPending() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    g_pendingPath[0] = '\0';
}

}  // namespace

std::optional<FileId> RegularFileId(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return IdOfRegular(info);
}

std::optional<FileId> RegularFileId(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return std::nullopt;
    return IdOfRegular(info);
}

bool FileReplacement::open() {
    // A link is followed: the file it names is replaced, and the link stays.
    std::string target = m_target;
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(target.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const bool exists = ::stat(target.c_str(), &info) == 0;
    const auto direct = [&] {
        m_path = m_target;
        m_fd = OpenForWriting(m_target);
        return m_fd >= 0;
    };
    if (exists && !S_ISREG(info.st_mode)) return direct();
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string path = folder + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        if (exists && (errno == EACCES || errno == EROFS || errno == EPERM)) return direct();
        return false;
    }
    // The new file gets the target's permissions, or those a new file gets.
    mode_t mode = info.st_mode & 07777;
    if (!exists) {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    ::fchmod(fd, mode);
    m_target = target;
    m_path = path;
    m_fd = fd;
    m_pending = true;
    SetPending(m_path);
    return true;
}

bool FileReplacement::commit() {
    const bool closed = m_fd < 0 || ::close(m_fd) == 0;
    m_fd = -1;
    if (!m_pending) return closed;
    const bool renamed = closed && ::rename(m_path.c_str(), m_target.c_str()) == 0;
    const int error = errno;
    if (!renamed) ::unlink(m_path.c_str());
    m_pending = false;
    ClearPending();
    errno = error;
    return renamed;
}

void FileReplacement::discard() {
    closeFd();
    if (!m_pending) return;
    ::unlink(m_path.c_str());
    m_pending = false;
    ClearPending();
}

long long ReadStart(int fd, char* data, std::size_t size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return ::pread(fd, data, size, 0);
}

long long ReadAhead(int fd, unsigned long long ahead, char* data, std::size_t size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at < 0) return -1;
    return ::pread(fd, data, size, at + static_cast<off_t>(ahead));
}

bool IsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

unsigned ProcessorCount() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return static_cast<unsigned>(std::max(count, 1));
}

void PrepareStandardStreams() {}

}  // namespace tolvane::lists::system

#endif

namespace tolvane::lists::system {

void FileReplacement::closeFd() {
    if (m_fd >= 0) Close(m_fd);
    m_fd = -1;
}

bool ReadAll(int fd, std::string& bytes) {
    constexpr std::size_t kPiece = 256 * 1024;
    while (true) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kPiece);
        const long long n = ReadSome(fd, bytes.data() + at, kPiece);
        bytes.resize(at + static_cast<std::size_t>(std::max(n, 0LL)));
        if (n == 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

}  // namespace tolvane::lists::system
