#include "e2e/Driver.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace {
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
const nlohmann::json kNull;
}  // namespace

Driver::Driver() = default;

RunResult Driver::run(const std::vector<nlohmann::json>& script,
                      const std::vector<std::string>& args) {
    const std::string scriptPath = file("script.jsonl");
    {
        std::ofstream out(scriptPath);
        for (const auto& line : script) out << line.dump() << '\n';
    }
    std::string cmd = std::string("cd ") + quote(work.path) + " && " + quote(GLOWCRATER_BINARY) +
                      " --headless --data-dir " + quote(data.path) + " --script " +
                      quote(scriptPath);
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

nlohmann::json Driver::dump(const std::string& name) const {
    std::ifstream in(file(name));
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json& object(const nlohmann::json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("objects")) return kNull;
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return o;
    }
    return kNull;
}

const nlohmann::json& fields(const nlohmann::json& dump, const std::string& path,
                             const std::string& type) {
    const auto& o = object(dump, path);
    if (o.is_null()) return kNull;
    for (const auto& b : o["behaviours"]) {
        if (b["type"] == type) return b["fields"];
    }
    return kNull;
}

bool logHas(const nlohmann::json& dump, const std::string& level, const std::string& fragment) {
    if (!dump.is_object()) return false;
    for (const auto& l : dump["log"]) {
        if (l["level"] == level &&
            l["text"].get<std::string>().find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}
