#include "engine/platform/FileStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::files {
namespace {
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Opened without blocking (a FIFO would wait for its other end), kept only when it is a
// regular file, then made blocking again for the ordinary reads and writes that follow.
int openRegular(const std::string& path, int flags, std::string* error) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A FIFO that nobody reads refuses a non-blocking writer with ENXIO.
        setError(error, errno == ENXIO ? "not a regular file" : std::strerror(errno));
        return -1;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        setError(error, statted ? "not a regular file" : std::strerror(errno));
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        setError(error, std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* stream(int fd, const char* mode, std::string* error) {
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) {
        setError(error, std::strerror(errno));
        ::close(fd);
    }
    return f;
}
}  // namespace

std::FILE* openToRead(const std::string& path, std::string* error) {
    return stream(openRegular(path, O_RDONLY, error), "rb", error);
}

std::FILE* openToWrite(const std::string& path, std::string* error) {
    // Emptied only once known to be a regular file.
    const int fd = openRegular(path, O_WRONLY | O_CREAT, error);
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        setError(error, std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    return stream(fd, "wb", error);
}

bool closeWritten(std::FILE* file, std::string* error) {
    if (!file) return false;
    const bool wroteAll = std::ferror(file) == 0;
    int e = 0;
    if (std::fflush(file) != 0) e = errno;
    if (std::fclose(file) != 0 && e == 0) e = errno;
    if (e == 0 && wroteAll) return true;
    setError(error, e != 0 ? std::strerror(e) : "a write failed");
    return false;
}

bool writeWhole(const std::string& path, const std::string& bytes, std::string* error) {
    std::FILE* f = openToWrite(path, error);
    if (!f) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        setError(error, std::strerror(errno));
        std::fclose(f);
        return false;
    }
    return closeWritten(f, error);
}

}  // namespace engine::files
