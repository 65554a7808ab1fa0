// The play scene's screens through the real program: every button reaches its handler, and the
// click is heard only while sound effects are on.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::json;

// A missing file reads as "null", and the last argument turns parse exceptions off, so broken text
// comes back as a discarded value. Neither can equal the booleans the tests expect, so a save that
// was not written fails the check.
json saved(const Driver& d) {
    const auto text = engine::files::read(savePath(d.dataDir()));
    return json::parse(text.value_or("null"), nullptr, false);
}

// The result refers into the dump, so the dump has to outlive it: the tests keep each one in a
// named local.
const json& controler(const json& dump) {
    return fields(dump, "GameControler", "GameControler");
}

// One launch plays the whole script, and the dumps are read only after the program has ended. Each
// dump comes two or three frames after the input it checks, and each step needs the one before it
// undone: the board and the options must be closed before a touch can start the run.
TEST(ScreensTest, EveryButtonReachesItsHandler) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    const RunResult r = d.run({
        {{"frame", 60}, {"tap", "GameControler.ClickButtonLeaderboard"}},
        {{"frame", 63}, {"dump", "leaderboard.json"}},
        // The leaderboard screen takes every input until the back key closes it.
        {{"frame", 64}, {"key", "back"}},
        {{"frame", 65}, {"tap", "GameControler.ClickOptionsButton"}},
        {{"frame", 67}, {"dump", "options.json"}},
        {{"frame", 68}, {"tap", "OptionsScript.ClickButtonMusic"}},
        {{"frame", 70}, {"tap", "OptionsScript.ClickButtonSounds"}},
        {{"frame", 73}, {"dump", "toggled.json"}},
        {{"frame", 74}, {"tap", "OptionsScript.ClickButtonQuit"}},
        {{"frame", 77}, {"dump", "closed.json"}},
        // A touch in the control zone starts the run; the back key pauses it.
        {{"frame", 80}, {"touch", "down"}, {"id", 0}, {"x", 540}, {"y", 120}},
        {{"frame", 82}, {"touch", "up"}, {"id", 0}, {"x", 540}, {"y", 120}},
        {{"frame", 90}, {"key", "back"}},
        {{"frame", 93}, {"dump", "paused.json"}},
        {{"frame", 94}, {"tap", "GameControler.EndPause"}},
        {{"frame", 97}, {"dump", "resumed.json"}},
    });
    ASSERT_EQ(r.status, 0) << r.output;

    const json leaderboard = d.dump("leaderboard.json");
    EXPECT_EQ(leaderboard["scene"], "GameScene");
    // The board lies over the start screen without leaving it: a run can still start, CanvasStart
    // stays active and the options stay shut.
    EXPECT_TRUE(controler(leaderboard)["gameCanStart"]);
    EXPECT_FALSE(controler(leaderboard)["optionsOpened"]);
    EXPECT_TRUE(object(leaderboard, "CanvasStart")["active"]);
    EXPECT_TRUE(object(leaderboard, "GamesServiceLeaderboard")["active"]);

    const json options = d.dump("options.json");
    EXPECT_TRUE(controler(options)["optionsOpened"]);
    EXPECT_TRUE(object(options, "CanvasOptions")["active"]);

    const json toggled = d.dump("toggled.json");
    // Both taps, at frames 68 and 70, are in by this dump. The flag and the button's Off picture
    // are checked apart, since one could change without the other.
    EXPECT_FALSE(fields(toggled, "Variables", "Variables")["playMusic"]);
    EXPECT_FALSE(fields(toggled, "Variables", "Variables")["playSounds"]);
    EXPECT_TRUE(object(toggled, "CanvasOptions/Panel/ButtonMusic/Off")["active"]);
    EXPECT_TRUE(object(toggled, "CanvasOptions/Panel/ButtonSounds/Off")["active"]);

    const json closed = d.dump("closed.json");
    EXPECT_FALSE(controler(closed)["optionsOpened"]);
    EXPECT_FALSE(object(closed, "CanvasOptions")["active"]);

    const json paused = d.dump("paused.json");
    // A pause keeps the run: gameStarted stays true beside gamePaused. The inactive CanvasStart
    // shows that the touch at frame 80 did start it.
    EXPECT_TRUE(controler(paused)["gameStarted"]);
    EXPECT_TRUE(controler(paused)["gamePaused"]);
    EXPECT_FALSE(object(paused, "CanvasStart")["active"]);
    EXPECT_TRUE(object(paused, "CanvasGame/Score")["active"]);
    EXPECT_TRUE(object(paused, "CanvasGame/PauseButton")["active"]);

    const json resumed = d.dump("resumed.json");
    EXPECT_FALSE(controler(resumed)["gamePaused"]);
    EXPECT_FALSE(object(resumed, "CanvasGame/PauseButton")["active"]);

    // The dumps show the switches in memory; this shows that they reached the disk too.
    const json file = saved(d);
    EXPECT_EQ(file["playMusic"], false);
    EXPECT_EQ(file["playSounds"], false);
}

TEST(ScreensTest, TheOptionsButtonTurnsOnTheStartScreensFirstFrame) {
    // A returning player's start screen comes up in the second frame after launch, long before
    // a tenth of a second has passed.
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    // At 60 frames a second a tenth is six frames. From the first dump, frame 8 is five frames on,
    // too few for a second turn, while frame 10 is seven on and must have had exactly one.
    const RunResult r = d.run({{{"frame", 3}, {"dump", "first.json"}},
                               {{"frame", 8}, {"dump", "later.json"}},
                               {{"frame", 10}, {"dump", "next.json"}}});
    ASSERT_EQ(r.status, 0) << r.output;
    const json first = d.dump("first.json");
    ASSERT_EQ(first["scene"], "GameScene");
    EXPECT_EQ(fields(first, "CanvasStart", "CanvasStartScript")["quelleImage"], 1);
    // Then ten times a second: not again within five frames, again within eight.
    EXPECT_EQ(fields(d.dump("later.json"), "CanvasStart", "CanvasStartScript")["quelleImage"], 1);
    EXPECT_EQ(fields(d.dump("next.json"), "CanvasStart", "CanvasStartScript")["quelleImage"], 2);
}

TEST(ScreensTest, CharactersButtonLeavesForTheMenu) {
    Driver d;
    writeSave(d.dataDir(), kPolicyAccepted);
    const RunResult r = d.run({{{"frame", 60}, {"tap", "GameControler.ClickButtonCharacters"}},
                               {{"frame", 62}, {"dump", "closing.json"}},
                               {{"frame", 120}, {"dump", "menu.json"}}});
    ASSERT_EQ(r.status, 0) << r.output;
    // Two frames after the tap the play scene's objects are still there: no run may start any
    // more, and the transition already carries the scene to load. The change itself is checked at
    // frame 120.
    const json closing = d.dump("closing.json");
    EXPECT_FALSE(controler(closing)["gameCanStart"]);
    EXPECT_EQ(fields(closing, "CanvasTransition", "CanvasTransitionScript")["nextScene"], "menu");
    EXPECT_EQ(d.dump("menu.json")["scene"], "MenuScene");
}

// Loudest sample of a 16-bit WAV between two times.
int peak(const std::string& path, double from, double to) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 before the
    // samples. The -1 lies below any real peak, so the checks for a loud click fail on it.
    if (bytes.size() < 44) return -1;
    // WAV numbers are little-endian, so the highest byte goes in first: 44 AC 00 00 in hex gives
    // 0xAC44, or 44100. The cast to unsigned char keeps bytes from 0x80 up from being
    // sign-extended.
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t channels = static_cast<unsigned char>(bytes[22]);
    const uint32_t rate = u32(24);
    // Chunks begin after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size. A
    // 16-byte format chunk moves the position from 12 to 36, and the 8 added after the loop then
    // reach the first sample at 44.
    size_t at = 12;
    while (at + 8 <= bytes.size() && std::string(&bytes[at], 4) != "data") at += 8 + u32(at + 4);
    at += 8;
    const size_t frameBytes = 2 * channels;
    // The time is cut to whole frames before the multiplication, so the window begins on a frame
    // and never inside a sample. In 44100 Hz stereo, 1.0 s lies 176400 bytes into the data. The
    // end is held to the file's size.
    const size_t first = at + static_cast<size_t>(from * rate) * frameBytes;
    const size_t last = std::min(bytes.size(), at + static_cast<size_t>(to * rate) * frameBytes);
    int loudest = 0;
    for (size_t i = first; i + 1 < last; i += 2) {
        // The low byte comes first, and the cast to int16_t brings back the sign: FF FF is 65535,
        // which becomes -1. The samples of all channels are taken in turn.
        const int16_t s = static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    return loudest;
}

TEST(ScreensTest, ClickIsHeardOnlyWhileSoundEffectsAreOn) {
    Driver d;
    // The music off, so that only the effects are heard.
    writeSave(d.dataDir(), json{{"privacyPolicyAccepted", true}, {"playMusic", false}}.dump());
    const std::string wav = d.file("out.wav");
    // The taps are a second apart and each is listened to for 0.4 s, so no window reaches the next
    // tap. The 360 frames leave a full second after the last.
    const RunResult r = d.run({{{"frame", 60}, {"tap", "GameControler.ClickOptionsButton"}},
                               {{"frame", 120}, {"tap", "OptionsScript.ClickButtonSounds"}},
                               {{"frame", 180}, {"tap", "OptionsScript.ClickButtonSounds"}},
                               {{"frame", 240}, {"tap", "OptionsScript.ClickButtonQuit"}},
                               {{"frame", 300}, {"tap", "GameControler.ClickButtonLeaderboard"}}},
                              {"--frames", "360", "--audio-out", wav});
    ASSERT_EQ(r.status, 0) << r.output;
    // Frames become seconds at 60 to the second: frame 120 is heard from 2.0 to 2.4 s.
    auto heard = [&](int frame) { return peak(wav, frame / 60.0, frame / 60.0 + 0.4); };
    EXPECT_LT(heard(20), 50) << "silence before the first tap";
    EXPECT_GT(heard(60), 2000) << "opening the panel clicks";
    // The two switch taps show that the click follows the setting as the tap leaves it, not as it
    // found it.
    EXPECT_LT(heard(120), 50) << "switching effects off makes no click";
    EXPECT_GT(heard(180), 2000) << "switching them on does";
    EXPECT_GT(heard(240), 2000) << "the quit button clicks";
    EXPECT_GT(heard(300), 2000) << "so does the leaderboard button";
    EXPECT_EQ(saved(d)["playSounds"], true);
}

}  // namespace
