#pragma once
// A window drawn by a software rasteriser walks a few megabytes of pictures, canvases and game
// objects every frame. Kept on huge pages, that memory costs far fewer page-table walks: on the
// machines we measured, about half a point of a core on the start screen. glibc puts its heap
// on huge pages only when told so as a program starts (GLIBC_TUNABLES), and the system gives
// them on request only ("madvise" mode), so the windowed game starts itself once more with that
// tunable added.

#include <optional>
#include <string>

namespace app {

// The GLIBC_TUNABLES to start again with, given the present one (null: unset) and the text of
// the system's transparent huge page setting; none when starting again would gain nothing.
std::optional<std::string> hugePageTunables(const char* current, const std::string& setting);

// Starts the game again in this process with huge pages asked for, when that gains something;
// returns when the game goes on as it is. In the started-again game, puts GLIBC_TUNABLES back
// as it was, so that what the game opens (a browser) does not inherit it.
void restartWithHugePages(char** argv);

}  // namespace app
