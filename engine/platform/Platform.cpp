/*
 * Records every address it is asked to open and, only when real opening is on, passes it to an
 * opener; failures at the start and later ones meet in one list that the caller drains.
 * Separately, it works out a folder for the game's files: a base is chosen from the environment or
 * the account, the folders are made, and an empty string tells the caller that there is none.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

void Platform::setDataPath(std::string path) {
    // An empty path stays empty instead of turning into the root folder, and back() is not called
    // on an empty string.
    if (!path.empty() && path.back() != '/') path += '/';
    files::makeDirectories(path);
    dataPath_ = std::move(path);
}

void Platform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    Log::info("opening " + url);
    if (!openForReal_) return;
#ifdef __linux__
    // SDL's own opener does not wait to hear whether xdg-open was there at all.
    std::string why;
    const bool started = opener_->open(url, why);
#else
    const bool started = SDL_OpenURL(url.c_str()) == 0;
    const std::string why = SDL_GetError();
#endif
    if (!started) {
        Log::warning("cannot open " + url + ": " + why);
        unopenedUrls_.push_back(url);
    }
}

std::vector<std::string> Platform::takeUnopenedUrls() {
    // Openers that started but have since failed join those that could not start. The swap then
    // empties the member, so each failure is handed out once.
    for (std::string& url : opener_->failed()) unopenedUrls_.push_back(std::move(url));
    std::vector<std::string> out;
    out.swap(unopenedUrls_);
    return out;
}

namespace {
bool absolute(const char* path) {
    return path && path[0] == '/';
}
}  // namespace

std::string dataHome(const char* xdgDataHome, const char* home, const std::string& accountHome) {
    if (absolute(xdgDataHome)) return xdgDataHome;
    if (absolute(home)) return std::string(home) + "/.local/share";
    if (absolute(accountHome.c_str())) return accountHome + "/.local/share";
    return "";
}

#ifdef __linux__
namespace {
std::string accountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and leave found null when the user has no entry, so both are
    // checked. The strings of entry lie in buffer, so the result must be a copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir) {
        return "";
    }
    return found->pw_dir;
}

// Each missing folder of the path made readable by its owner alone, as the player's own.
bool makePrivateFolders(const std::string& path) {
    // Only parts that end before a slash are made, so the path needs its closing '/': /a/b/ makes
    // /a, then /a/b. The search starts at 1 to pass over the root.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}
}  // namespace

std::string defaultDataPath() {
    const std::string base =
        dataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), accountHome());
    if (base.empty()) {
        Log::warning("no folder for the game's files: no XDG_DATA_HOME, HOME or home folder");
        return "";
    }
    const std::string path = base + "/Vostel/GlowCrater/";
    if (!makePrivateFolders(path)) {
        Log::warning("cannot make the folder " + path + ": " + std::strerror(errno));
        return "";
    }
    return path;
}
#else
std::string defaultDataPath() {
    char* p = SDL_GetPrefPath("Vostel", "GlowCrater");
    if (!p) {
        Log::warning(std::string("no preference folder: ") + SDL_GetError());
        return "";
    }
    std::string out = p;
    SDL_free(p);
    return out;
}

#endif

}  // namespace engine
