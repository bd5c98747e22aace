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
    return ::_write(fd, data, Count(size));
}

int OpenForReading(const std::string& name) {
    const std::wstring wide = ToWide(name);
    const int fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd >= 0) return fd;
    // msvcrt refuses to open a folder with EACCES.
    const int error = errno;
    struct _stat64 info {};
    errno = ::_wstat64(wide.c_str(), &info) == 0 && (info.st_mode & _S_IFDIR) != 0 ? EISDIR : error;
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
