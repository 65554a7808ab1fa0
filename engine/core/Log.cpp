/*
 * Keeps the process's log lines in one store and echoes them to stderr. The calls for each level
 * end in write(), which trims, stores and then prints, so a rule for all lines belongs there. The
 * echo switch lives apart from the store: clear() leaves it as it is.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct Store {
    std::vector<LogLine> lines;
    std::size_t dropped = 0;
};
// Built at the first call, so a line logged while other static objects are being set up finds it
// ready.
Store& store() {
    static Store s;
    return s;
}
bool& echo() {
    static bool on = true;
    return on;
}
}  // namespace

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = store();
    // Dropped a quarter at a time, so that a long play keeps its newest lines without moving
    // the whole log at every line.
    if (s.lines.size() >= kKeptLines + kKeptLines / 4) {
        // With 2000 lines to keep, this runs at 2500 and drops the 500 oldest.
        const std::size_t drop = s.lines.size() - kKeptLines;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
        s.dropped += drop;
    }
    s.lines.push_back({level, std::string(text)});
    if (echo()) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                     text.data());
    }
}

// A reference to the live list: the next write() may move or drop its lines.
const std::vector<LogLine>& Log::lines() {
    return store().lines;
}
std::size_t Log::dropped() {
    return store().dropped;
}
void Log::clear() {
    store().lines.clear();
    store().dropped = 0;
}
void Log::setEcho(bool on) {
    echo() = on;
}

bool Log::contains(LogLevel level, std::string_view fragment) {
    for (const auto& line : store().lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace engine
