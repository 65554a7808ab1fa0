#pragma once
// The lock of last resort, for a file system without flock or a lock path that is not a plain
// file: a file created exclusively that names the process holding it. It is taken over only
// once that process is gone, and removed by its holder when it lets go.

#include <sys/types.h>

#include <optional>
#include <string>

namespace engine::files::owner_file {

// A process as it can be told apart later: a pid, and what a reused pid would not share.
struct ProcessMark {
    long pid = 0;
    unsigned long long startTicks = 0;  // since boot, from /proc/PID/stat; 0 when unknown
    std::string bootId;                 // empty when unknown

    bool operator==(const ProcessMark&) const = default;
};

ProcessMark thisProcess();
// What an owner file holds, and back; none for a text that is no mark (half written).
std::string markText(const ProcessMark& mark);
std::optional<ProcessMark> parseMark(const std::string& text);
// False only when the process is known to be gone: no such pid, another boot, or a pid that
// another process took since.
bool running(const ProcessMark& mark);

struct Held {
    dev_t device = 0;
    ino_t inode = 0;
};
enum class Outcome { Taken, Busy, Unavailable };
// Takes the owner file at path for this process; Busy while a running process holds it.
Outcome take(const std::string& path, Held& held, std::string* error);
// Removes the file if it is still the one this process made.
void release(const std::string& path, const Held& held);

}  // namespace engine::files::owner_file
