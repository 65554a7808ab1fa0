#include "app/WindowIcon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "Scenes/Assets.h"
#include "engine/core/Log.h"

namespace app {

void setWindowIcon(SDL_Window* window) {
    const std::string path = Scenes::assetDir() + "/icons/glowcrater.png";
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        engine::Log::warning("no window icon: " + path + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace app
