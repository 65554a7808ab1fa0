/*
 * Loads the icon picture from the asset folder and gives it to the window, which keeps its old
 * icon if that fails.
 */
#include "app/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "Scenes/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlFiles.h"

namespace app {

void setWindowIcon(SDL_Window* window) {
    const std::string path = Scenes::assetDir() + "/icons/glowcrater.png";
    std::string why;
    SDL_RWops* file = engine::files::openToReadRW(path, &why);
    // The 1 makes SDL_image close the file, even when loading fails.
    SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr;
    if (!icon) {
        if (file) why = IMG_GetError();
        engine::Log::warning("no window icon: " + path + ": " + why);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy.
    SDL_FreeSurface(icon);
}

}  // namespace app
