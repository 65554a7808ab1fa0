#include "engine/platform/OwnerFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sstream>

namespace engine::files::owner_file {
namespace {

// A mark is a few dozen bytes; /proc files report no size, so they are read to the end.
constexpr std::size_t kMaxRead = 4096;
// A copy writes its mark right after creating the file: an unreadable mark younger than this
// is being written, an older one was left by a copy killed in between.
constexpr std::time_t kHalfWrittenSeconds = 5;
// Rounds of create, look, take over; more only when copies keep racing each other.
constexpr int kAttempts = 4;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::optional<std::string> readSmall(const std::string& path, int flags = 0) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buf[512];
    while (text.size() < kMaxRead) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// Field 22 of /proc/PID/stat, counted after the command's closing parenthesis (the command
// itself may hold spaces and parentheses).
unsigned long long startTicksOf(long pid) {
    const auto stat = readSmall("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return 0;
    const auto close = stat->rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat->substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
    }
    return 0;
}

std::string bootId() {
    auto id = readSmall("/proc/sys/kernel/random/boot_id").value_or("");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

bool sameFile(const struct stat& st, const Held& h) {
    return st.st_dev == h.device && st.st_ino == h.inode;
}

Outcome create(const std::string& path, Held& held, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, std::strerror(errno));
        return errno == EEXIST ? Outcome::Busy : Outcome::Unavailable;
    }
    const std::string text = markText(thisProcess());
    struct stat st {};
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                    ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    const int e = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(path.c_str());
        setError(error, std::strerror(e));
        return Outcome::Unavailable;
    }
    held = {st.st_dev, st.st_ino};
    return Outcome::Taken;
}

// Whether the file found at path is a lock nobody holds any more; none when it could not be
// read (gone meanwhile, or not ours to read).
std::optional<bool> abandoned(const std::string& path, const struct stat& st) {
    const auto text = readSmall(path, O_NOFOLLOW);
    if (!text) return std::nullopt;
    if (const auto mark = parseMark(*text)) return !running(*mark);
    return std::time(nullptr) - st.st_mtime >= kHalfWrittenSeconds;
}

// Moves an abandoned lock out of the way. Renaming is atomic, so of two copies that both
// found it abandoned only one moves it; the other moves nothing, or the file the first one
// has made since, which it puts back.
void takeOver(const std::string& path, const struct stat& found) {
    const std::string aside = path + ".stale." + std::to_string(::getpid());
    if (::rename(path.c_str(), aside.c_str()) != 0) return;
    struct stat moved {};
    if (::lstat(aside.c_str(), &moved) == 0 && !sameFile(moved, {found.st_dev, found.st_ino})) {
        ::link(aside.c_str(), path.c_str());
    }
    ::unlink(aside.c_str());
}

}  // namespace

ProcessMark thisProcess() {
    const long pid = static_cast<long>(::getpid());
    return {pid, startTicksOf(pid), bootId()};
}

std::string markText(const ProcessMark& mark) {
    return "pid " + std::to_string(mark.pid) + "\nstarted " + std::to_string(mark.startTicks) +
           "\nboot " + (mark.bootId.empty() ? "-" : mark.bootId) + "\n";
}

std::optional<ProcessMark> parseMark(const std::string& text) {
    std::istringstream in(text);
    std::string pidKey, startKey, bootKey, boot;
    ProcessMark mark;
    if (!(in >> pidKey >> mark.pid >> startKey >> mark.startTicks >> bootKey >> boot) ||
        pidKey != "pid" || startKey != "started" || bootKey != "boot" || mark.pid <= 0) {
        return std::nullopt;
    }
    mark.bootId = boot == "-" ? "" : boot;
    return mark;
}

bool running(const ProcessMark& mark) {
    const std::string boot = bootId();
    if (!mark.bootId.empty() && !boot.empty() && mark.bootId != boot) return false;
    if (::kill(static_cast<pid_t>(mark.pid), 0) != 0 && errno == ESRCH) return false;
    if (mark.startTicks != 0) {
        const unsigned long long now = startTicksOf(mark.pid);
        // Unreadable: /proc is not there, so the pid alone has to do.
        if (now != 0 && now != mark.startTicks) return false;
    }
    return true;
}

Outcome take(const std::string& path, Held& held, std::string* error) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Outcome made = create(path, held, error);
        if (made != Outcome::Busy) return made;
        struct stat found {};
        if (::lstat(path.c_str(), &found) != 0) {
            if (errno == ENOENT) continue;  // its holder let go meanwhile
            setError(error, std::strerror(errno));
            return Outcome::Unavailable;
        }
        // A folder or a link planted there is no lock of ours, and is left alone.
        if (!S_ISREG(found.st_mode)) {
            setError(error, path + " is not a lock file");
            return Outcome::Unavailable;
        }
        const auto gone = abandoned(path, found);
        if (!gone) continue;
        if (!*gone) return Outcome::Busy;
        takeOver(path, found);
    }
    setError(error, "other copies keep taking " + path);
    return Outcome::Busy;
}

void release(const std::string& path, const Held& held) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && sameFile(st, held)) ::unlink(path.c_str());
}

}  // namespace engine::files::owner_file
