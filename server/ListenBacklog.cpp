/*
 * Finds this process's listening sockets through /proc/self/fd, which ties it to Linux, and calls
 * listen again on those bound to the given port. It has an effect only once the server's socket is
 * listening.
 */
#include "server/ListenBacklog.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string>

namespace board {

namespace {

// Gives -1 on failure and for other address families, which matches no real port.
int boundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

bool listening(int fd) {
    int accepting = 0;
    socklen_t length = sizeof accepting;
    // On a descriptor that is not a socket getsockopt fails, so files and pipes count as not
    // listening.
    return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &length) == 0 && accepting;
}

}  // namespace

bool widenListenBacklog(int port) {
    // The library keeps its socket to itself: it is found among this process's descriptors.
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return false;
    bool widened = false;
    while (const dirent* entry = readdir(dir)) {
        // Skips the entries "." and "..".
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        const int fd = std::atoi(entry->d_name);
        // The directory's own descriptor is in the listing too. The search goes on after a match,
        // and one success is enough for true.
        if (fd != dirfd(dir) && listening(fd) && boundPort(fd) == port)
            widened = ::listen(fd, SOMAXCONN) == 0 || widened;
    }
    closedir(dir);
    return widened;
}

}  // namespace board
