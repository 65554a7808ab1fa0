/*
 * Starts the opener as a child process without waiting for it, and keeps the child's pid with its
 * address in a list. failed() polls that list and is also what reaps ended children, so it has to
 * be called from time to time.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool UrlOpener::open(const std::string& url, std::string& why) {
    // argv takes pointers to writable characters, hence the copies.
    std::string command = command_, address = url;
    char* argv[] = {command.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp tells a program missing from PATH as ENOENT, where fork and exec would not.
    const int error = posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        why = command_ + ": " + std::strerror(error);
        return false;
    }
    running_.push_back({pid, url});
    return true;
}

std::vector<std::string> UrlOpener::failed() {
    std::vector<std::string> out;
    for (auto it = running_.begin(); it != running_.end();) {
        int status = 0;
        const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
        // Zero means the child still runs, so its entry stays. Any other result drops the entry,
        // and a waitpid error is not reported as a failed address.
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log::warning(command_ + " could not open " + it->url +
                         (WIFEXITED(status) ? " (exit " + std::to_string(WEXITSTATUS(status)) + ")"
                                            : " (ended by a signal)"));
            out.push_back(it->url);
        }
        it = running_.erase(it);
    }
    return out;
}

}  // namespace engine
