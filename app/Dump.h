#pragma once
// The state dump: every object of the loaded scene and of the kept objects, with its transform,
// activity, picture, colour, text and behaviours' fields, plus the log so far.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
}

namespace app {

nlohmann::json dumpState(engine::Engine& engine);
bool writeDump(engine::Engine& engine, const std::string& path);

}  // namespace app
