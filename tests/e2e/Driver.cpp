/*
 * Writes a script of JSON lines into a working directory, plays it in the real game as a separate
 * process, and gives back the exit status and printed text. A run either blocks until the game
 * ends, through a shell and a pipe, or is forked into the background and later collected by its
 * process id, with its output passing through a file. Both ways use the same script file name, so
 * a later run in the same Driver overwrites the earlier script. Dumps the game leaves in that
 * directory are then parsed and searched by the free functions, which answer null or false when
 * nothing matches.
 */
#include "e2e/Driver.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
// Makes one shell word of any text: a single quote closes the quoting, is escaped, and opens it
// again, so a'b becomes 'a'\''b'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
// The lookups below return references, so a miss needs an object that outlives the call.
const nlohmann::json kNull;
}  // namespace

Driver::Driver() = default;

namespace {
// dump() without an indent gives a single line, since line breaks inside strings are escaped. The
// stream closes on return, so the file is complete before the game starts.
void writeScript(const std::string& path, const std::vector<nlohmann::json>& script) {
    std::ofstream out(path);
    for (const auto& line : script) out << line.dump() << '\n';
}
}  // namespace

int Driver::start(const std::vector<nlohmann::json>& script, const std::vector<std::string>& args) {
    const std::string scriptPath = file("script.jsonl");
    writeScript(scriptPath, script);
    std::vector<std::string> words = {GLOWCRATER_BINARY, "--headless", "--data-dir",
                                      data.path,         "--script",   scriptPath};
    words.insert(words.end(), args.begin(), args.end());
    // Built before the fork, because allocating in the child could hang on a lock another thread
    // held at that moment. execv needs the closing null pointer.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string output = file("output.txt");
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe after a fork, then the game.
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
    // otherwise run or be flushed twice. 127 is also what a shell reports for a command it can't
    // find.
    if (out < 0 || chdir(work.path.c_str()) != 0) _exit(127);
    // Both descriptors share one file offset, so errors and normal output follow each other
    // instead of overwriting.
    dup2(out, 1);
    dup2(out, 2);
    execv(argv[0], argv.data());
    _exit(127);
}

RunResult Driver::finish(int pid, double limitSeconds) {
    RunResult r;
    int st = 0;
    bool killed = false;
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // With WNOHANG, 0 means the game is still running. Any other answer ends the loop, and a
    // finished game has then been reaped with its status in st.
    while (limitSeconds > 0.0 && waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Waits only if the loop has not already reaped the process: when there was no limit, or after
    // the kill, which still leaves a status to collect.
    if ((limitSeconds <= 0.0 || killed) && waitpid(pid, &st, 0) != pid) return r;
    // A death by signal becomes 128 plus its number, as in a shell, so signal 11 gives 139.
    r.status = killed ? kStillRunning : WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::ifstream in(file("output.txt"));
    r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

RunResult Driver::run(const std::vector<nlohmann::json>& script,
                      const std::vector<std::string>& args) {
    const std::string scriptPath = file("script.jsonl");
    writeScript(scriptPath, script);
    std::string cmd = std::string("cd ") + quote(work.path) + " && " + quote(GLOWCRATER_BINARY) +
                      " --headless --data-dir " + quote(data.path) + " --script " +
                      quote(scriptPath);
    for (const auto& a : args) cmd += " " + quote(a);
    // popen hands over standard output only, so the error stream is joined to it.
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

// A missing file gives null and malformed text a discarded value instead of an exception. Neither
// is an object, so the lookups below treat both as finding nothing.
nlohmann::json Driver::dump(const std::string& name) const {
    std::ifstream in(file(name));
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// The result refers into the dump, which must outlive it. If a path occurs twice, the first object
// wins.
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

std::vector<nlohmann::json> pushedAside(int from, int to) {
    std::vector<nlohmann::json> script;
    // The end is exclusive: from 10 to 15 gives presses at frames 10, 12 and 14, and an empty
    // range gives no script lines.
    for (int f = from; f < to; f += 2) script.push_back({{"frame", f}, {"key", "left"}});
    return script;
}
