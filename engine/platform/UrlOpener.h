#pragma once
// Opens addresses with the desktop's opener (xdg-open), started in the background and watched:
// when it cannot be started, or ends in failure, the address is told as not opened, so that
// the game can show it where the player can read it. An opener still running (a browser it
// started in the foreground) has done its part.

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Openers still running when this goes (a browser in the foreground) go on without it.
    explicit UrlOpener(std::string command = "xdg-open") : command_(std::move(command)) {}
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Starts the opener on the address; false (and the reason) when it cannot be started.
    bool open(const std::string& url, std::string& why);
    // The addresses whose opener has ended in failure since the last call.
    std::vector<std::string> failed();

private:
    struct Running {
        pid_t pid;
        std::string url;
    };
    std::string command_;
    std::vector<Running> running_;
};

}  // namespace engine
