#pragma once
// The process log: every line is kept (tests and the state dump read them) and echoed to stderr.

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

    static const std::vector<LogLine>& lines();
    static void clear();
    // Echo to stderr (on by default); tests turn it off to keep their output short.
    static void setEcho(bool echo);
    static bool contains(LogLevel level, std::string_view fragment);
    static const char* levelName(LogLevel level);
};

}  // namespace engine
