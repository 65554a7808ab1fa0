#pragma once
// File access for the game: bounded whole-file reads, crash-safe writes, deletes, folders, and
// the lock that keeps two copies of the game off one data folder.

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>

namespace engine::files {

// Nothing here logs: failures come back with the system's message in *error.

// Reads a regular file of at most maxBytes. Anything else (a folder, a FIFO, a device, a file
// that is too large) fails without blocking and without reading it. *denied tells whether the
// system refused the file to us (its permissions), as opposed to any other failure.
std::optional<std::string> read(const std::string& path, std::string* error = nullptr,
                                std::size_t maxBytes = 16u << 20, bool* denied = nullptr);
// Writes the text to a fresh temporary file beside the target (created exclusively, so a link
// planted there is never followed), flushes it to disk and renames it over the target, so that
// the file is always either the old content or the new one.
bool writeAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Removes the temporaries that writes to this target left behind when the process was killed.
void removeStaleTemporaries(const std::string& path);
// Moves a file that cannot be used as it stands out of the way before it is replaced: renamed,
// beside itself, to path + ".damaged-YYYYMMDD-HHMMSS" (local time of `when`, "-2" and on added
// when that name is taken), and of those set-aside copies only the `keep` newest stay. Returns
// the new name, or none with the reason (the file is then where it was).
std::optional<std::string> setAside(const std::string& path, std::time_t when, std::size_t keep,
                                    std::string* error = nullptr);
bool remove(const std::string& path, std::string* error = nullptr);
bool exists(const std::string& path);
bool makeDirectories(const std::string& path);

// An exclusive lock on a file, held until destroyed or until the process ends. It is an
// advisory lock on the file (the system drops it even after a kill); where the file system has
// none (flock fails with ENOLCK, EOPNOTSUPP or EINVAL), or the path is a folder or a link, it
// is instead the owner file "<path>.owner", created exclusively and naming this process: it is
// taken over once that process is gone, and removed when released.
class Lock {
public:
    enum class Result { Taken, Busy, Unavailable };
    Lock() = default;
    ~Lock() { release(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // Busy when another process (or another Lock in this one) holds it; Unavailable when
    // neither kind of lock can be had there (a read-only folder), with the reason in *error.
    Result take(const std::string& path, std::string* error = nullptr);
    void release();
    bool held() const { return fd_ >= 0 || byOwnerFile_; }
    // Whether it is held by the owner file rather than by the system.
    bool byOwnerFile() const { return byOwnerFile_; }
    const std::string& path() const { return path_; }
    static std::string ownerFileOf(const std::string& path) { return path + ".owner"; }

private:
    Result takeOwnerFile(const std::string& path, std::string* error);

    int fd_ = -1;
    bool byOwnerFile_ = false;
    unsigned long long ownerDevice_ = 0;
    unsigned long long ownerInode_ = 0;
    std::string path_;
};

// Failures made on purpose, for the tests and tools that prove a failed save loses nothing.
// While one is set, every writeAtomic fails at that step with that errno.
enum class WriteStep { None, Open, Write, Fsync, Rename };
void injectWriteFault(WriteStep step, int error = 0);
// While set (not 0), every flock a Lock tries fails with that errno, as on a file system
// without flock.
void injectLockFault(int error);
// While set (not 0), every read fails at its open with that errno: EACCES stands for a file
// whose permissions shut us out, whoever runs the test.
void injectReadFault(int error);

}  // namespace engine::files
