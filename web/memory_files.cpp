/*
 * Gives stdio streams over strings in memory: fopencookie routes a stream's reads, writes, seeks
 * and close to the callbacks here, with an Open as the cookie. A named file's bytes live in one
 * static map and outlast its streams, while a temporary file's go with its Open. A stream must be
 * closed, which flushes stdio's buffer, before TakeMemoryFile moves the bytes out.
 */
#include "web/memory_files.h"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The named files' bytes; a temporary file's are its own.
std::map<std::string, std::string, std::less<>>& Named() {
    static std::map<std::string, std::string, std::less<>> files;
    return files;
}

// For a named file, bytes points into the map, whose entries keep their address while others come
// and go.
struct Open {
    std::string* bytes;
    std::unique_ptr<std::string> own;  // a temporary file's bytes
    std::size_t at = 0;
};

ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    Open& f = *static_cast<Open*>(cookie);
    const std::size_t n = f.at < f.bytes->size() ? std::min(size, f.bytes->size() - f.at) : 0;
    std::memcpy(buffer, f.bytes->data() + f.at, n);
    f.at += n;
    return static_cast<ssize_t>(n);
}

ssize_t Write(void* cookie, const char* buffer, std::size_t size) {
    Open& f = *static_cast<Open*>(cookie);
    // Grows only as needed, filling a gap with zeros: 3 bytes written at 12 in a 10-byte file make
    // it 15 long.
    if (f.bytes->size() < f.at + size) f.bytes->resize(f.at + size);
    std::memcpy(f.bytes->data() + f.at, buffer, size);
    f.at += size;
    return static_cast<ssize_t>(size);
}

int Seek(void* cookie, off_t* offset, int whence) {
    Open& f = *static_cast<Open*>(cookie);
    const off_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off_t>(f.at)
                                            : static_cast<off_t>(f.bytes->size());
    // In a 100-byte file, -10 from the end gives 90 and -101 is refused; a place past the end is
    // allowed.
    if (*offset < -base) {
        errno = EINVAL;
        return -1;
    }
    *offset += base;
    f.at = static_cast<std::size_t>(*offset);
    return 0;
}

int Close(void* cookie) {
    delete static_cast<Open*>(cookie);
    return 0;
}

std::FILE* OpenOn(Open* open) {
    std::FILE* file = fopencookie(open, "w+", {Read, Write, Seek, Close});
    // Without a stream Close never runs, so the cookie is freed here.
    if (file == nullptr) delete open;
    return file;
}

}  // namespace

extern "C" std::FILE* tolvane_tmpfile(void) {
    auto own = std::make_unique<std::string>();
    std::string* bytes = own.get();
    return OpenOn(new Open{bytes, std::move(own)});
}

extern "C" std::FILE* tolvane_fopen(const char* name, const char* mode) {
    auto& named = Named();
    auto found = named.find(std::string_view(name));
    if (mode[0] == 'r' && found == named.end()) {
        errno = ENOENT;
        return nullptr;
    }
    if (found == named.end()) found = named.emplace(name, std::string()).first;
    // The "w+" in OpenOn empties nothing on a cookie stream, so "w" does it here.
    if (mode[0] == 'w') found->second.clear();
    const std::size_t at = mode[0] == 'a' ? found->second.size() : 0;
    return OpenOn(new Open{&found->second, nullptr, at});
}

namespace tolvane::web {

std::string TakeMemoryFile(std::string_view name) {
    auto& named = Named();
    const auto found = named.find(name);
    if (found == named.end()) return {};
    std::string bytes = std::move(found->second);
    // Destroys the string that an Open on this file would still point to.
    named.erase(found);
    return bytes;
}

}  // namespace tolvane::web
