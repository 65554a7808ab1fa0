#pragma once
// Runs the real game through its headless driver and reads back what it wrote.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"

struct RunResult {
    int status = -1;
    std::string output;  // stderr and stdout
};

class Driver {
public:
    Driver();
    // Script lines are JSON objects; the run gets --headless --data-dir plus these arguments.
    RunResult run(const std::vector<nlohmann::json>& script,
                  const std::vector<std::string>& args = {});
    // The same run started in the background, to be signalled while it plays; finish waits
    // for it and reads what it printed. Given a limit, finish kills a run still going after
    // that many seconds, and its status is then kStillRunning.
    int start(const std::vector<nlohmann::json>& script, const std::vector<std::string>& args = {});
    RunResult finish(int pid, double limitSeconds = 0.0);
    static constexpr int kStillRunning = -2;
    nlohmann::json dump(const std::string& name) const;
    std::string file(const std::string& name) const { return work.path + "/" + name; }
    std::string dataDir() const { return data.path; }

    TempDir data;
    TempDir work;
};

// The object of a dump at this path, or null json.
const nlohmann::json& object(const nlohmann::json& dump, const std::string& path);
// The fields of the first behaviour of this type on the object at path.
const nlohmann::json& fields(const nlohmann::json& dump, const std::string& path,
                             const std::string& type);
bool logHas(const nlohmann::json& dump, const std::string& level, const std::string& fragment);
// Presses of the left key every other frame from `from` to `to`: the autopilot's plank is
// pushed aside until its alien falls, so that its run ends within a few seconds of play.
std::vector<nlohmann::json> pushedAside(int from, int to);
