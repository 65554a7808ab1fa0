#pragma once
// What the game asks of the operating system: the persistent data folder, opening an address,
// quitting. The desktop build answers through SDL; the headless driver records instead of
// opening a browser.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

class Platform {
public:
    // Folder for the game's files, ending in '/'. SDL's per-user preference folder unless
    // replaced (the --data-dir option).
    const std::string& dataPath() const { return dataPath_; }
    void setDataPath(std::string path);

    void openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setOpenForReal(bool real) { openForReal_ = real; }
    // The addresses opened for real that could not be (no opener, or it failed) since the last
    // call, for the game to show.
    std::vector<std::string> takeUnopenedUrls();
    // The program that opens an address for real: xdg-open unless replaced.
    void setOpener(const std::string& command) { opener_ = std::make_unique<UrlOpener>(command); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The Android display metrics bridge; absent on desktop (returns 0).
    float androidDpi() const { return 0.f; }
    bool isAndroid() const { return false; }

private:
    std::string dataPath_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> unopenedUrls_;
    std::unique_ptr<UrlOpener> opener_ = std::make_unique<UrlOpener>();
    bool openForReal_ = false;
    bool quitRequested_ = false;
};

// The per-user folder for the game's files, created if missing ("" when unavailable): on Linux
// Vostel/GlowCrater/ under the XDG data home (dataHome), elsewhere SDL's preference folder.
std::string defaultDataPath();
// The XDG data home: $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share when
// HOME is one, else .local/share in the account's home (from the password database); an empty
// or relative value is ignored, as the XDG rule says. "" when none of them is absolute.
std::string dataHome(const char* xdgDataHome, const char* home, const std::string& accountHome);

}  // namespace engine
