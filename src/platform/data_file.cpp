/*
 * Reads a regular file whole through POSIX calls, turning each failure into one form of exception.
 * The type and size checks use the open descriptor, so they concern the same file that is then
 * read.
 */
#include "platform/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace hk {

std::string readDataFile(const std::string& path, const std::string& kind, size_t maxBytes) {
    const auto fail = [&](const std::string& why) {
        throw std::runtime_error(kind + " " + path + ": " + why);
    };
    // Opened without waiting: a FIFO would otherwise block until somebody writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    // Closes the descriptor on every way out, the throws of `fail` included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) fail("is a directory, not a file");
    if (!S_ISREG(st.st_mode)) fail("is not a regular file");
    if (size_t(st.st_size) > maxBytes)
        fail("is larger than " + std::to_string(maxBytes) + " bytes");
    std::string bytes(size_t(st.st_size), '\0');
    size_t got = 0;
    // One read may return fewer bytes than asked, so the loop goes on until the size from fstat is
    // reached.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(std::string("cannot be read (") + std::strerror(errno) + ")");
        if (n == 0) break;
        got += size_t(n);
    }
    // A file that shrank after fstat ends early; the unused zero bytes are cut off.
    bytes.resize(got);
    return bytes;
}

}  // namespace hk
