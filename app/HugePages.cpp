#include "app/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb=1";
// Set in the started-again game: "-" when GLIBC_TUNABLES was unset, else "=" and its value.
constexpr const char* kRestarted = "GLOWCRATER_HUGE_PAGES_FROM";
constexpr const char* kSetting = "/sys/kernel/mm/transparent_hugepage/enabled";

}  // namespace

std::optional<std::string> hugePageTunables(const char* current, const std::string& setting) {
    // "always": the heap gets huge pages anyway; "never" or no such file: none to be had.
    if (setting.find("[madvise]") == std::string::npos) return std::nullopt;
    const std::string now = current ? current : "";
    // The player's own choice, either way, stands.
    if (now.find("glibc.malloc.hugetlb") != std::string::npos) return std::nullopt;
    return now.empty() ? std::string(kHugeHeap) : now + ":" + kHugeHeap;
}

void restartWithHugePages(char** argv) {
    if (const char* from = std::getenv(kRestarted)) {
        if (from[0] == '=') {
            setenv(kTunables, from + 1, 1);
        } else {
            unsetenv(kTunables);
        }
        unsetenv(kRestarted);
        return;
    }
    std::ifstream in(kSetting);
    std::stringstream setting;
    setting << in.rdbuf();
    const char* current = std::getenv(kTunables);
    const auto tunables = hugePageTunables(current, setting.str());
    if (!tunables) return;
    const std::string from = current ? std::string("=") + current : std::string("-");
    if (setenv(kRestarted, from.c_str(), 1) != 0 || setenv(kTunables, tunables->c_str(), 1) != 0) {
        return;
    }
    // By its own path, not /proc/self/exe: the process keeps its name for ps and the desktop.
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        self[length] = '\0';
        execv(self, argv);
    }
    // Not started again (no /proc): go on as we are, with the environment as it was.
    if (current) {
        setenv(kTunables, current, 1);
    } else {
        unsetenv(kTunables);
    }
    unsetenv(kRestarted);
}

}  // namespace app
