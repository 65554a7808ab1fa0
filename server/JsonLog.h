#pragma once
// The server's structured log: one JSON object a line on stderr, with the time, the level and
// an event name, then the event's fields. No secret is ever a field: accounts appear by id.

#include <nlohmann/json.hpp>
#include <string>

namespace board {

enum class Level { Info, Warning, Error };

void logEvent(Level level, const std::string& event,
              nlohmann::json fields = nlohmann::json::object());
// Lines go to this file descriptor (stderr by default); tests point it elsewhere.
void setLogDescriptor(int fd);

}  // namespace board
