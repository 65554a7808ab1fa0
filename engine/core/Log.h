#pragma once
// The process log: the newest lines are kept (tests and the state dump read them), and every
// line is echoed to stderr.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // At least this many of the newest lines are kept; older ones are dropped and counted, so
    // that a long play does not grow the log without end.
    static constexpr std::size_t kKeptLines = 2000;

    // The kept lines, oldest first.
    static const std::vector<LogLine>& lines();
    // How many older lines were dropped since the start or the last clear().
    static std::size_t dropped();
    static void clear();
    // Echo to stderr (on by default); tests turn it off to keep their output short.
    static void setEcho(bool echo);
    static bool contains(LogLevel level, std::string_view fragment);
    static const char* levelName(LogLevel level);
};

}  // namespace engine
