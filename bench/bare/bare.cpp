// The yardstick of the game's budgets: the same libraries doing the least a game does with them.
// It opens one window (SDL's dummy display with --headless) with a renderer, an OpenAL device
// (the system's when windowed; none headless, as the game without --audio-out), a Box2D world
// that takes one step, reads one JSON document, and presents one frame. --shot FILE saves that
// frame as PNG, as the game's headless screenshots do; --wait S then waits on events for S
// seconds (the window's idle cost and memory); --present S first presents a cleared frame 60
// times a second for S seconds (what presenting alone costs); --redraw S draws a picture over
// the whole window and presents it 60 times a second for S seconds (a full redraw each frame).
//   glowcrater_bare [--headless] [--screen WxH] [--shot FILE] [--present S] [--redraw S]
//                   [--wait S]

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

int main(int argc, char** argv) {
    bool headless = false;
    int width = 450, height = 900;
    std::string shot;
    double wait = 0.0, present = 0.0, redraw = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--screen" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else if (a == "--shot" && i + 1 < argc) {
            shot = argv[++i];
        } else if (a == "--present" && i + 1 < argc) {
            present = std::atof(argv[++i]);
        } else if (a == "--redraw" && i + 1 < argc) {
            redraw = std::atof(argv[++i]);
        } else if (a == "--wait" && i + 1 < argc) {
            wait = std::atof(argv[++i]);
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--headless] [--screen WxH] [--shot FILE] [--present S] [--redraw S] "
                "[--wait S]\n",
                argv[0]);
            return 2;
        }
    }
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, headless ? SDL_WINDOW_HIDDEN : 0);
    if (!window) return 1;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;
    if (headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    } else {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return 1;

    ALCdevice* device = headless ? nullptr : alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context) alcMakeContextCurrent(context);

    b2World world(b2Vec2(0.f, -36.f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    body->CreateFixture(&circle, 1.f);
    world.Step(1.f / 60.f, 8, 3);

    const auto doc = nlohmann::json::parse(R"({"privacyPolicyAccepted": true, "bestScore": 0})");
    if (!doc.is_object()) return 1;

    SDL_SetRenderDrawColor(renderer, 20, 12, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!shot.empty() && target) IMG_SavePNG(target, shot.c_str());

    if (present > 0.0) {
        // Presents a cleared frame 60 times a second: what drawing anything at all costs here.
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(present * 1000.0);
        while (SDL_GetTicks64() < end) {
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_Delay(16);
        }
    }
    if (redraw > 0.0) {
        // A picture of a quarter of the window's size, blended over the whole of it each frame,
        // as a game that draws every frame anew draws its backdrop.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
            0, std::max(1, w / 2), std::max(1, h / 2), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture) return 1;
        auto* px = static_cast<Uint32*>(picture->pixels);
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                px[y * picture->pitch / 4 + x] =
                    0xE0000000u | static_cast<Uint32>((x * 255 / picture->w) << 16 | (y & 255));
            }
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        if (!texture) return 1;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(redraw * 1000.0);
        while (SDL_GetTicks64() < end) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            SDL_Delay(16);
            SDL_PumpEvents();
        }
        SDL_DestroyTexture(texture);
    }
    if (wait > 0.0) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(wait * 1000.0);
        SDL_Event e;
        for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
            if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now)) && e.type == SDL_QUIT) break;
        }
    }

    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
