#pragma once
// glowcrater-board's command line, and the config file (--config FILE) that holds the same
// settings as lines of `name = value` (the option's name without its dashes); the command
// line wins over the file.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/BoardApi.h"
#include "server/ReplayWorkers.h"

namespace board {

struct BoardOptions {
    std::string db;
    std::string host = "127.0.0.1";
    int port = 8080;
    std::optional<int> top;  // print the board and exit
    Span span = Span::AllTime;
    std::optional<std::string> backup;  // copy the SQLite file and exit
    std::string replayer;
    std::vector<std::string> replayerArgs;
    std::optional<std::string> portFile;
    std::string tlsCert, tlsKey;
    int httpThreads = 128;  // each open connection holds one while it lasts
    ApiSettings api;
    ReplaySettings replay;
    bool help = false;
    bool version = false;
};

// The options, or a sentence saying what is wrong with them.
std::variant<BoardOptions, std::string> parseOptions(const std::vector<std::string>& args);
const char* usage();

}  // namespace board
