// The desktop's events as the game's input: what each key and controller button means, the
// stick's dead zone, and events through a real (offscreen) window with bars beside the picture.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Scenes/Assets.h"
#include "app/DesktopControls.h"
#include "app/FrameStep.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using engine::Key;
using engine::RawKind;

// Builds a key press with both codes filled in: the scancode as given, and the key symbol SDL's
// current layout assigns to it, so the two agree whichever one the translation reads.
SDL_KeyboardEvent keyEvent(SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_KeyboardEvent k{};
    k.keysym.mod = mod;
    k.type = SDL_KEYDOWN;
    k.repeat = repeat ? 1 : 0;
    k.keysym.scancode = code;
    k.keysym.sym = SDL_GetKeyFromScancode(code);
    return k;
}

TEST(DesktopControlsTest, KeysAndButtonsMeanWhatTheControlsTableSays) {
    const struct {
        const char* name;
        std::optional<engine::RawInput> got;
        // Empty when the event must give no input at all, as for a key the game doesn't use or a
        // repeat it ignores.
        std::optional<RawKind> kind;
        // Compared only when the kind is KeyPress. Rows that expect Back or nothing still have to
        // fill it, and their Key::Confirm carries no meaning.
        Key key;
    } cases[] = {
        {"left arrow", app::keyInput(keyEvent(SDL_SCANCODE_LEFT)), RawKind::KeyPress, Key::Left},
        {"A", app::keyInput(keyEvent(SDL_SCANCODE_A)), RawKind::KeyPress, Key::Left},
        {"right arrow, held", app::keyInput(keyEvent(SDL_SCANCODE_RIGHT, true)), RawKind::KeyPress,
         Key::Right},
        {"D, held", app::keyInput(keyEvent(SDL_SCANCODE_D, true)), RawKind::KeyPress, Key::Right},
        {"space", app::keyInput(keyEvent(SDL_SCANCODE_SPACE)), RawKind::KeyPress, Key::Confirm},
        {"enter", app::keyInput(keyEvent(SDL_SCANCODE_RETURN)), RawKind::KeyPress, Key::Confirm},
        {"keypad enter", app::keyInput(keyEvent(SDL_SCANCODE_KP_ENTER)), RawKind::KeyPress,
         Key::Confirm},
        {"space, held: once only", app::keyInput(keyEvent(SDL_SCANCODE_SPACE, true)), std::nullopt,
         Key::Confirm},
        {"escape", app::keyInput(keyEvent(SDL_SCANCODE_ESCAPE)), RawKind::Back, Key::Confirm},
        {"escape, held: once only", app::keyInput(keyEvent(SDL_SCANCODE_ESCAPE, true)),
         std::nullopt, Key::Confirm},
        {"F11 is the window's", app::keyInput(keyEvent(SDL_SCANCODE_F11)), std::nullopt,
         Key::Confirm},
        {"W", app::keyInput(keyEvent(SDL_SCANCODE_W)), std::nullopt, Key::Confirm},
        {"up arrow, held", app::keyInput(keyEvent(SDL_SCANCODE_UP, true)), RawKind::KeyPress,
         Key::Up},
        {"down arrow", app::keyInput(keyEvent(SDL_SCANCODE_DOWN)), RawKind::KeyPress, Key::Down},
        {"tab", app::keyInput(keyEvent(SDL_SCANCODE_TAB)), RawKind::KeyPress, Key::Next},
        {"shift+tab", app::keyInput(keyEvent(SDL_SCANCODE_TAB, false, KMOD_LSHIFT)),
         RawKind::KeyPress, Key::Previous},
        {"page up", app::keyInput(keyEvent(SDL_SCANCODE_PAGEUP)), RawKind::KeyPress,
         Key::PagePrevious},
        {"page down", app::keyInput(keyEvent(SDL_SCANCODE_PAGEDOWN)), RawKind::KeyPress,
         Key::PageNext},
        {"page down, held: once only", app::keyInput(keyEvent(SDL_SCANCODE_PAGEDOWN, true)),
         std::nullopt, Key::Confirm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal on a mismatch, so that past the next line both optionals are known to hold a value
        // and can be dereferenced.
        ASSERT_EQ(c.got.has_value(), c.kind.has_value());
        if (!c.got) continue;
        EXPECT_EQ(c.got->kind, *c.kind);
        if (c.got->kind == RawKind::KeyPress) {
            EXPECT_EQ(c.got->key, c.key);
        }
        EXPECT_FALSE(c.got->fromController);
    }

    // The same scheme as the key table: an empty kind means the button is ignored, and the key
    // counts for KeyPress rows alone.
    const struct {
        SDL_GameControllerButton button;
        std::optional<RawKind> kind;
        Key key;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, RawKind::KeyPress, Key::Confirm},
        {SDL_CONTROLLER_BUTTON_START, RawKind::KeyPress, Key::Confirm},
        {SDL_CONTROLLER_BUTTON_B, RawKind::Back, Key::Confirm},
        {SDL_CONTROLLER_BUTTON_BACK, RawKind::Back, Key::Confirm},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, RawKind::KeyPress, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, RawKind::KeyPress, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, RawKind::KeyPress, Key::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, RawKind::KeyPress, Key::Down},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, RawKind::KeyPress, Key::PagePrevious},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, RawKind::KeyPress, Key::PageNext},
        {SDL_CONTROLLER_BUTTON_Y, std::nullopt, Key::Confirm},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(b.button));
        SDL_ControllerButtonEvent e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.button = static_cast<Uint8>(b.button);
        const auto got = app::buttonInput(e);
        ASSERT_EQ(got.has_value(), b.kind.has_value());
        if (!got) continue;
        EXPECT_EQ(got->kind, *b.kind);
        if (got->kind == RawKind::KeyPress) {
            EXPECT_EQ(got->key, b.key);
        }
        // The words then name the controller's buttons.
        EXPECT_TRUE(got->fromController);
    }
}

// The values rise linearly from the edge of the dead zone, not from zero: 20384 gives (20384 -
// 8000) / (32767 - 8000) = 12384 / 24767, about 0.5. The tolerance also covers -32768, which lies
// one step further out than 32767.
TEST(DesktopControlsTest, TheStickRestsInItsDeadZoneThenRisesEvenlyToItsEnds) {
    const struct {
        Sint16 axis;
        float value;
    } cases[] = {{0, 0.f},      {7999, 0.f},     {-7999, 0.f}, {8000, 0.f},
                 {20384, 0.5f}, {-20384, -0.5f}, {32767, 1.f}, {-32768, -1.f}};
    for (const auto& c : cases) EXPECT_NEAR(app::stickValue(c.axis), c.value, 1e-3f) << c.axis;
}

// Gives each test a hidden window, a software renderer, a silent engine and the controls that join
// them. Tests send SDL events in through deliver() and read the outcome from the engine's input.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // 800 x 900 around a game of 450 x 900: bars of 175 on either side.
        window = SDL_CreateWindow("test", 0, 0, 800, 900, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        engine::EngineConfig c;
        c.audio = "none";
        // At this window height one game pixel is one window pixel, so the 160 dpi handed to the
        // controls below is also the density the game starts with.
        c.screen = {450, 900, 160.f};
        e.emplace(c);
        controls.emplace(window, renderer, *e, 450, 900, 160.f);
    }
    // Takes things down in the reverse of the order they were built, since the controls were given
    // the window, the renderer and the engine. GoogleTest runs this even after a fatal failure in
    // SetUp, hence the null checks.
    void TearDown() override {
        controls.reset();
        e.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Queues the event, pumps, and starts a frame of input from what came through.
    engine::Input& deliver(SDL_Event ev) {
        // SDL copies the event into its queue, so passing the address of a local is enough. The
        // returned reference is to the engine's one Input, which the next delivery changes.
        SDL_PushEvent(&ev);
        controls->pump();
        e->input().beginFrame();
        return e->input();
    }
    // SDL_Event is a union, so motion and button events keep their coordinates in different
    // members. A motion is marked as having the left button held, which makes it a drag.
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
            ev.motion.state = SDL_BUTTON_LMASK;
        } else {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
        }
        return ev;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Optional because neither can be built until SetUp has started SDL's video and made the
    // window and renderer.
    std::optional<engine::Engine> e;
    std::optional<app::DesktopControls> controls;
};

// With the picture at x = 175 and 450 wide, it covers window columns 175 to 624; the rest is bar.
TEST_F(DesktopWindowTest, APressOnABarHitsNothingAndOneOnThePictureLandsInGamePixels) {
    ASSERT_EQ(controls->fit().picture.x, 175);
    EXPECT_FLOAT_EQ(e->screen().dpi, 160.f);
    // On the left bar: neither the press, its drag nor its lift reach the game.
    EXPECT_EQ(deliver(mouse(SDL_MOUSEBUTTONDOWN, 100, 450)).touchCount(), 0);
    // This point is over the picture, but the press began on the bar, so the whole gesture stays
    // ignored.
    EXPECT_EQ(deliver(mouse(SDL_MOUSEMOTION, 300, 450)).touchCount(), 0);
    EXPECT_EQ(deliver(mouse(SDL_MOUSEBUTTONUP, 300, 450)).mouseButtonUp(), false);
    // On the picture: the game's own pixels, origin bottom-left.
    engine::Input& in = deliver(mouse(SDL_MOUSEBUTTONDOWN, 400, 300));
    ASSERT_EQ(in.touchCount(), 1);
    // Window x 400 less the bar of 175 is 225. Window y runs downwards, so 300 from the top
    // becomes 900 - 300 = 600 from the bottom.
    EXPECT_FLOAT_EQ(in.touch(0).position.x, 225.f);
    EXPECT_FLOAT_EQ(in.touch(0).position.y, 600.f);
    // Dragged out over the bar it is still the same finger, now off the game's screen.
    deliver(mouse(SDL_MOUSEMOTION, 20, 300));
    // 20 - 175 = -155: the position isn't clamped to the picture while a finger is down.
    EXPECT_FLOAT_EQ(e->input().touch(0).position.x, -155.f);
    EXPECT_TRUE(deliver(mouse(SDL_MOUSEBUTTONUP, 20, 300)).mouseButtonUp());
}

TEST_F(DesktopWindowTest, AResizedWindowRefitsThePictureItsDensityAndTheDragScale) {
    Scenes::setAssetDir(GLOWCRATER_ASSET_DIR);
    Scenes::chooseArtDensity(450, 900);
    // The sprite library is shared by the whole process, so the starting density is checked first;
    // otherwise the 16 below might be left over from before the resize.
    ASSERT_EQ(engine::SpriteLibrary::shared().density(), 8);
    // Twice as tall: the picture doubles, an inch of drag is half as many game pixels, and the
    // pictures come at the density the larger picture needs.
    SDL_SetWindowSize(window, 1000, 1800);
    controls->pump();
    // The scale is the smaller of 1000 / 450 and 1800 / 900, which is 2. The picture is then 900
    // wide, leaving (1000 - 900) / 2 = 50 on either side, and the density is 160 / 2 = 80.
    EXPECT_EQ(controls->fit().picture.x, 50);
    EXPECT_EQ(controls->fit().picture.width, 900);
    EXPECT_EQ(controls->fit().picture.height, 1800);
    EXPECT_FLOAT_EQ(e->screen().dpi, 80.f);
    EXPECT_EQ(engine::SpriteLibrary::shared().density(), 16);
    EXPECT_EQ(e->screen().width, 450);  // the game keeps its own size
}

TEST_F(DesktopWindowTest, KeysAndAControllerReachTheGameAndAPulledOutStickIsLetGo) {
    SDL_Event key{};
    // The event type lies at the start of every member of the union, so assigning the key member
    // sets the type as well.
    key.key = keyEvent(SDL_SCANCODE_LEFT);
    EXPECT_EQ(deliver(key).keyPresses(Key::Left), 1);

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    // The removal event further down must carry this same id to let go of this stick.
    axis.caxis.which = 5;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 32767;
    EXPECT_FLOAT_EQ(deliver(axis).stickTravel(), 1.f);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;  // up and down mean nothing
    axis.caxis.value = -32768;
    // Travel is the change since the previous frame, not the position: the stick is still held
    // fully right here, but has not moved sideways.
    EXPECT_EQ(deliver(axis).stickTravel(), 0.f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    engine::Input& in = deliver(removed);
    // Removal returns the stick from 1 to rest, which shows as a travel of -1.
    EXPECT_FLOAT_EQ(in.stickTravel(), -1.f);
    EXPECT_FALSE(in.stickOffRest());

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    EXPECT_TRUE(deliver(button).backPressed());
}

// Unlike the test before, nothing is pushed by hand: state set on the virtual joystick has to come
// through SDL's own device handling.
TEST_F(DesktopWindowTest, AControllerPluggedInWhileRunningSteersAndConfirmsAndPulledOutLetsGo) {
    // A controller of SDL's own making, through the same game-controller layer as a real one.
    // The test's hidden window never has the focus, without which SDL keeps controllers quiet.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // A handle of the test's own, needed to set axes and buttons; the controls open the device for
    // themselves when they pump.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    controls->pump();  // plugged in: opened

    // SDL_JoystickUpdate turns the virtual state into queued events, so it must come before the
    // pump. The reference wrapper keeps the lambda from returning a copy of the Input.
    auto update = [&] {
        SDL_JoystickUpdate();
        controls->pump();
        e->input().beginFrame();
        return std::ref(e->input());
    };
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -16384);
    // (16384 - 8000) / 24767 is about 0.3385, negative for left and measured from rest.
    EXPECT_NEAR(update().get().stickTravel(), -0.3386f, 1e-3f);
    EXPECT_TRUE(e->input().stickLeftRest());
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_EQ(update().get().keyPresses(Key::Confirm), 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
    EXPECT_EQ(update().get().keyPresses(Key::Right), 1);

    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    engine::Input& in = update();
    // The stick was still held left when the device went, so letting go travels the same distance
    // back to the right.
    EXPECT_NEAR(in.stickTravel(), 0.3386f, 1e-3f);
    EXPECT_FALSE(in.stickOffRest());
}

TEST_F(DesktopWindowTest, ARunOfSomeFramesEndsInThePassThatDrawsTheLast) {
    e->registerScene("Empty", [](engine::Scene&) {});
    e->scenes().loadNow("Empty");
    app::ScriptRunner script({});
    // The last argument is the number of frames after which the run ends.
    app::FrameStep step(*e, *controls, window, renderer, script, 2);
    long before = -1;
    // The bound makes a run that never ends fail the checks below instead of hanging.
    for (int pass = 0; pass < 10000; ++pass) {
        before = e->time().frameCount;
        const std::optional<double> wait = step.run();
        if (!wait) break;
        // SDL_Delay takes whole milliseconds and the cast truncates, so one is added to avoid
        // waking early: 0.0123 s waits 13 ms. Waits of half a millisecond or less go straight to
        // the next pass.
        if (*wait > 0.0005) SDL_Delay(static_cast<Uint32>(*wait * 1000.0) + 1);
    }
    // The second frame ran in the pass that ended the run: it waited for no third.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(e->time().frameCount, 2);
    step.finish();
}

}  // namespace
