// The window's and the system's events for the application's life: what each one means, and
// what it does to a run of the real game (the main loop's way: events, then a frame, then the
// engine finished if the game is to end).

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "app/AppEvents.h"
#include "engine/platform/Files.h"

namespace {

using app::AppEvent;

SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e = ofType(SDL_WINDOWEVENT);
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// A run of three points, then the event, a frame, and the end if the event asked for it.
struct Outcome {
    bool paused, saved, quit;
};
Outcome afterRunOfThree(const SDL_Event& event) {
    GameWorld w;
    EXPECT_TRUE(w.openPlayScene());
    GameControler& c = *GameControler::instance;
    c.StartGame();
    for (int i = 0; i < 3; ++i) c.AugmenteScore();
    std::filesystem::remove(w.savePath());
    app::apply(w.engine, app::appEventOf(event));
    if (!w.engine.quitRequested()) w.frames(1);
    const bool quit = w.engine.quitRequested();
    if (quit) w.engine.finish();
    const auto text = engine::files::read(w.savePath());
    const bool saved = text && nlohmann::json::parse(*text)["bestScore"] == 3;
    return {c.IsGamePaused(), saved, quit};
}

TEST(AppEventsTest, EachEventOfTheApplicationsLifeAndWhatItDoesToARun) {
    const struct {
        const char* name;
        SDL_Event event;
        AppEvent means;
        Outcome run;
    } cases[] = {
        // The close button, Alt+F4, a window manager's close and SDL's signals.
        {"quit", ofType(SDL_QUIT), AppEvent::Quit, {true, true, true}},
        {"terminating", ofType(SDL_APP_TERMINATING), AppEvent::Quit, {true, true, true}},
        {"to the background",
         ofType(SDL_APP_WILLENTERBACKGROUND),
         AppEvent::Pause,
         {true, true, false}},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), AppEvent::Pause, {true, true, false}},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), AppEvent::Pause, {true, true, false}},
        {"to the foreground",
         ofType(SDL_APP_DIDENTERFOREGROUND),
         AppEvent::Resume,
         {false, false, false}},
        {"restored",
         windowEvent(SDL_WINDOWEVENT_RESTORED),
         AppEvent::Resume,
         {false, false, false}},
        {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), AppEvent::Resume, {false, false, false}},
        {"focus lost",
         windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         AppEvent::FocusLost,
         {true, true, false}},
        {"focus gained",
         windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
         AppEvent::FocusGained,
         {false, false, false}},
        {"resized",
         windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED),
         AppEvent::None,
         {false, false, false}},
        {"a key", ofType(SDL_KEYDOWN), AppEvent::None, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::appEventOf(c.event), c.means);
        const Outcome got = afterRunOfThree(c.event);
        EXPECT_EQ(got.paused, c.run.paused);
        EXPECT_EQ(got.saved, c.run.saved);
        EXPECT_EQ(got.quit, c.run.quit);
    }
}

TEST(AppEventsTest, TheGamesOwnQuitOnTheStartScreenSavesNothingAndPausesNothing) {
    // The back key there quits the application: the end runs as any other, and a pause on
    // the start screen has nothing to keep.
    GameWorld w;
    ASSERT_TRUE(w.openPlayScene());
    std::filesystem::remove(w.savePath());
    w.back();
    w.frames(1);
    ASSERT_TRUE(w.engine.quitRequested());
    w.engine.finish();
    EXPECT_FALSE(GameControler::instance->IsGamePaused());
    EXPECT_FALSE(std::filesystem::exists(w.savePath()));
}

}  // namespace
