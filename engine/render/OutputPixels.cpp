/*
 * Works out both answers from names that SDL and OpenGL report at run time; a null renderer or a
 * missing name counts as no.
 */
#include "engine/render/OutputPixels.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>

namespace engine {

bool outputKeepsPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return false;
    if (std::strcmp(info.name, "software") == 0) return true;
    // The match is exact, so SDL's "opengles2" renderer is turned away here too.
    if (std::strcmp(info.name, "opengl") != 0) return false;
    // The renderer's context is current on this thread once the renderer exists.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up through SDL rather than linked; if the lookup fails, name stays null and the
    // answer is false.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

bool outputDrawnWhole(SDL_Renderer* renderer) {
    const char* video = SDL_GetCurrentVideoDriver();
    return renderer && video && std::strcmp(video, "emscripten") == 0;
}

}  // namespace engine
