/*
 * Writes each event as one line of JSON to a file descriptor shared by all threads. The line is
 * built before the lock is taken, so threads wait only for the write, and two lines may land
 * slightly out of time order.
 */
#include "server/JsonLog.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace board {

namespace {
std::mutex logMutex;
int logFd = STDERR_FILENO;

std::string now() {
    const auto t = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    std::array<char, 40> text{};
    const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &tm);
    // The date and time take 19 characters, and this adds five, such as .042Z.
    std::snprintf(text.data() + n, text.size() - n, ".%03dZ", static_cast<int>(millis));
    return text.data();
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void logEvent(Level level, const std::string& event, nlohmann::json fields) {
    // Time, level and event first, as a reader scans them.
    nlohmann::ordered_json line = {{"time", now()}, {"level", levelName(level)}, {"event", event}};
    // Anything but an object is ignored. A field named time, level or event replaces that value
    // but keeps its place in front.
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = value;
    // Bytes that are not UTF-8 (from a client) are replaced rather than thrown on.
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // Held until the whole line is out, so lines of different threads do not mix even when write
    // takes only part of one.
    std::lock_guard lock(logMutex);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(logFd, text.data() + done, text.size() - done);
        // A log that cannot be written loses the rest of this line and does not fail the caller.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void setLogDescriptor(int fd) {
    // The lock keeps a line from being split between two descriptors. The old one is not closed
    // here.
    std::lock_guard lock(logMutex);
    logFd = fd;
}

}  // namespace board
