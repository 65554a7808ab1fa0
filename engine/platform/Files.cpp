/*
 * Reads and replaces whole files, renames unusable ones aside, and locks a path against other
 * copies of the game. New content goes to a temporary and takes the target's name by rename;
 * setAside() renames the target away and then prunes older copies. Writes, set-asides and removals
 * that succeed are reported to browser_store. Lock::take() tries flock first and turns to an owner
 * file where that cannot work. Injected faults are process-wide atomics, consulted before the real
 * call they replace.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/platform/BrowserStore.h"
#include "engine/platform/OwnerFile.h"

namespace engine::files {
namespace {
void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::atomic<WriteStep> faultStep{WriteStep::None};
std::atomic<int> faultErrno{0};
std::atomic<int> lockFault{0};
std::atomic<int> readFaultErrno{0};

// The errno a write step fails with: the injected one, or 0 to do it for real.
int injected(WriteStep step) {
    return faultStep.load() == step ? faultErrno.load() : 0;
}

const char* kTemporaryMark = ".tmp.";
const char* kSetAsideMark = ".damaged-";

bool isDigits(const std::string& s, std::size_t from, std::size_t count) {
    if (s.size() < from + count) return false;
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from),
                       s.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The order of a set-aside name after its mark ("20270103-014500" or "20270103-014500-2"):
// its date, then its number; -1 for a name that is not one of ours.
long long setAsideNumber(const std::string& rest) {
    if (!isDigits(rest, 0, 8) || rest.size() < 15 || rest[8] != '-' || !isDigits(rest, 9, 6)) {
        return -1;
    }
    // A bare stamp counts as copy 1, so that a "-2" from the same second sorts as newer.
    if (rest.size() == 15) return 1;
    if (rest[15] != '-' || rest.size() > 20 || !isDigits(rest, 16, rest.size() - 16)) return -1;
    return std::stoll(rest.substr(16));
}

// lstat sees a link itself, so a dangling link counts as a name in use, which exists() would miss.
bool present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Removes the oldest set-aside copies of the file at path beyond the keep newest, never the one
// just made.
void pruneSetAside(const std::filesystem::path& target, const std::string& made, std::size_t keep) {
    const std::string prefix = target.filename().string() + kSetAsideMark;
    struct Copy {
        std::string stamp;
        long long number;
        std::filesystem::path path;
    };
    std::vector<Copy> copies;
    std::error_code ec;
    const auto folder = target.parent_path().empty() ? "." : target.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const long long number = setAsideNumber(rest);
        if (number >= 0) copies.push_back({rest.substr(0, 15), number, entry.path()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // Newest first: the stamp runs from year to second in fixed width, so comparing it as text
        // compares dates.
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    // The copy just made always stays, whatever the clock said; the newest others fill the rest.
    const auto madeName = std::filesystem::path(made).filename();
    // The copy just made takes the first place: with keep at 3 the two newest others are passed
    // over and removal starts at the third. A keep of 0 works like 1.
    std::size_t kept = 1;
    for (const Copy& c : copies) {
        if (c.path.filename() == madeName) continue;
        if (kept < keep) {
            ++kept;
            continue;
        }
        // A folder planted at the path stays unless it is empty: nothing is removed wholesale.
        std::filesystem::remove(c.path, ec);
    }
}
}  // namespace

void injectWriteFault(WriteStep step, int error) {
    // Stored before the step, since injected() reads the step first: once that matches, its errno
    // is in place. An error of 0 becomes EIO because injected() returns 0 for no fault.
    faultErrno = error != 0 ? error : EIO;
    faultStep = step;
}

void injectLockFault(int error) {
    lockFault = error;
}

void injectReadFault(int error) {
    readFaultErrno = error;
}

std::optional<std::string> read(const std::string& path, std::string* error, std::size_t maxBytes,
                                bool* denied) {
    if (denied) *denied = false;
    int fd = -1;
    if (const int e = readFaultErrno.load()) {
        // fd stays -1, so an injected errno takes the same path as a refused open, *denied
        // included.
        errno = e;
    } else {
        // Non-blocking, so that a FIFO planted at the path cannot hang the open.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0) {
        if (denied) *denied = errno == EACCES || errno == EPERM;
        setError(error, std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> out;
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read below.
    if (::fstat(fd, &st) != 0) {
        setError(error, std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        setError(error, "not a regular file");
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        setError(error, "larger than " + std::to_string(maxBytes) + " bytes");
    } else {
        std::string text(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t done = 0;
        char extra = 0;
        bool ok = true;
        // Read what fstat promised, then one byte more to see that the file did not grow.
        while (true) {
            // For a 5-byte file this asks for 5 bytes, then for 1 into extra: getting 0 back means
            // the end, getting 1 means the file grew, and the read fails.
            char* into = done < text.size() ? text.data() + done : &extra;
            const std::size_t want = done < text.size() ? text.size() - done : 1;
            const ssize_t n = ::read(fd, into, want);
            if (n < 0) {
                if (errno == EINTR) continue;
                setError(error, std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) break;
            if (done >= text.size()) {
                setError(error, "changed while it was read");
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        if (ok) {
            // A file that shrank since fstat ends early, so the text is cut to the bytes that
            // came.
            text.resize(done);
            out = std::move(text);
        }
    }
    ::close(fd);
    return out;
}

bool writeAtomic(const std::string& path, const std::string& text, std::string* error) {
    std::string tmp = path + kTemporaryMark + "XXXXXX";
    // mkostemp creates the file with O_EXCL: a name that exists, a link included, is never
    // opened, and two writers never share a temporary.
    int fd = -1;
    if (const int e = injected(WriteStep::Open)) {
        errno = e;
    } else {
        fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    }
    if (fd < 0) {
        setError(error, std::strerror(errno));
        return false;
    }
    // mkostemp creates the file with mode 0600; 0644 lets other users read it. From here err holds
    // the first failure, and the steps towards the rename go ahead only while it is 0.
    int err = ::fchmod(fd, 0644) == 0 ? 0 : errno;
    size_t done = 0;
    while (err == 0 && done < text.size()) {
        if ((err = injected(WriteStep::Write)) != 0) break;
        // write may take fewer bytes than asked, so done advances by what it took and the loop
        // sends the rest.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (err == 0) err = injected(WriteStep::Fsync);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an empty or partial file.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) err = injected(WriteStep::Rename);
    if (err == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        setError(error, std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so a folder that cannot be opened does not fail the
    // write.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    browser_store::changed();
    return true;
}

// Goes by name and does not check for a writer still at work, so call it when no write to this
// target is in progress: that write's rename would find its temporary gone.
void removeStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + kTemporaryMark;
    std::error_code ec;
    const auto folder = target.parent_path().empty() ? "." : target.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The name mkostemp makes: the prefix and six characters.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            entry.is_regular_file(ec) && !entry.is_symlink(ec)) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

std::optional<std::string> setAside(const std::string& path, std::time_t when, std::size_t keep,
                                    std::string* error) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // Gives the 15 characters setAsideNumber() parses, such as 20270103-014500. Change both
    // together, or pruning passes over the new copies.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + kSetAsideMark + stamp;
    std::string made = base;
    for (int n = 2; present(made); ++n) made = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), made.c_str()) != 0) {
        setError(error, std::strerror(errno));
        return std::nullopt;
    }
    pruneSetAside(std::filesystem::path(path), made, keep);
    browser_store::changed();
    return made;
}

// A file that is not there gives false with *error untouched, since the library does not count
// that as an error.
bool remove(const std::string& path, std::string* error) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    if (ec) setError(error, ec.message());
    if (removed) browser_store::changed();
    return removed && !ec;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool makeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that already existed is a success too, so the answer does not depend on whether
    // anything was created.
    return !ec && std::filesystem::is_directory(path, ec);
}

Lock::Result Lock::take(const std::string& path, std::string* error) {
    // Whatever this object held is let go first, so a failed take leaves it holding nothing.
    release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder or a link planted at the path is never followed: lock beside it.
        if (errno == EISDIR || errno == ELOOP) return takeOwnerFile(path, error);
        setError(error, std::strerror(errno));
        return Result::Unavailable;
    }
    const int fault = lockFault.load();
    // In a browser flock always succeeds: the page's lock on the origin's store decides.
    if (!browser_store::owned()) {
        ::close(fd);
        return Result::Busy;
    }
    // flock belongs to the open file description, so a second Lock in this process is refused just
    // as another process is. LOCK_NB turns the wait into EWOULDBLOCK.
    if (fault != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied before close(), which may overwrite errno.
        const int e = fault != 0 ? fault : errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::Busy;
        if (e == ENOLCK || e == EOPNOTSUPP || e == EINVAL) return takeOwnerFile(path, error);
        setError(error, std::strerror(e));
        return Result::Unavailable;
    }
    fd_ = fd;
    path_ = path;
    return Result::Taken;
}

Lock::Result Lock::takeOwnerFile(const std::string& path, std::string* error) {
    owner_file::Held held;
    switch (owner_file::take(ownerFileOf(path), held, error)) {
        case owner_file::Outcome::Taken:
            byOwnerFile_ = true;
            // Lets release() remove this very file and leave alone one that another copy has since
            // made at the same path.
            ownerDevice_ = held.device;
            ownerInode_ = held.inode;
            path_ = path;
            return Result::Taken;
        case owner_file::Outcome::Busy:
            return Result::Busy;
        case owner_file::Outcome::Unavailable:
            break;
    }
    return Result::Unavailable;
}

// Calling it again does nothing, as when the destructor follows an explicit release. The owner
// file's name is derived from path_, so that is cleared last.
void Lock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    if (byOwnerFile_) {
        owner_file::release(ownerFileOf(path_),
                            {static_cast<dev_t>(ownerDevice_), static_cast<ino_t>(ownerInode_)});
    }
    fd_ = -1;
    byOwnerFile_ = false;
    path_.clear();
}

}  // namespace engine::files
