// The house ad's own loop through the real program, mixed and read back: with the sounds on it
// plays while the ad is up, in place of the paused music, and fades out without a click when
// the ad closes; with the sounds off the ad is silent.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "e2e/Driver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestSupport.h"
#include "tools/soundgen/Analysis.h"

namespace {
using nlohmann::json;

constexpr long kUnlock = 80;  // the menu's first ad has loaded by then
constexpr long kSkip = 300;

struct Heard {
    json during, after;  // dumps while the ad is up and once it has closed
    std::shared_ptr<engine::AudioClip> wav;
};

Heard playAd(bool sounds) {
    Driver d;
    json save = json::parse(aliensSave(firstAliens(5)));
    save["playSounds"] = sounds;
    writeSave(d.dataDir(), save.dump());
    const RunResult r = d.run({{{"frame", kUnlock}, {"tap", "GestionCartesScript.ClickUnlock"}},
                               {{"frame", 200}, {"dump", "during.json"}},
                               {{"frame", kSkip}, {"tap", "HouseAdScreen.ClickSkip"}},
                               {{"frame", kSkip + 40}, {"dump", "after.json"}}},
                              {"--scene", "MenuScene", "--audio-out", d.file("ad.wav")});
    EXPECT_EQ(r.status, 0) << r.output;
    return {d.dump("during.json"), d.dump("after.json"),
            engine::AudioClip::loadWav(d.file("ad.wav"))};
}

double seconds(long frame) {
    return static_cast<double>(frame - 1) / 60.0;
}

TEST(HouseAdSoundTest, TheAdPlaysItsOwnLoopWhileUpAndOnlyWithTheSoundsOn) {
    const Heard on = playAd(true);
    ASSERT_TRUE(on.wav);
    ASSERT_FALSE(object(on.during, "HouseAd").is_null());
    EXPECT_TRUE(object(on.after, "HouseAdSound").is_null());  // gone with its fade
    const auto s = audiotest::floats(*on.wav);
    const long rate = on.wav->sampleRate();
    auto at = [&](double t) { return std::lround(t * static_cast<double>(rate)); };
    // The music has faded out by half a second into the ad: what sounds is the ad's loop.
    const auto during = std::vector<float>(s.begin() + 2 * at(seconds(kUnlock) + 0.6),
                                           s.begin() + 2 * at(seconds(kSkip) - 0.1));
    EXPECT_GT(soundgen::integratedLoudness(during), -22.0);
    // Its close fades it: no step larger than the loop's own.
    const long close = at(seconds(kSkip));
    EXPECT_LE(soundgen::largestStep(s, close - 240, close + at(0.4)),
              soundgen::largestStep(s, close - at(1.0), close - 240));

    const Heard off = playAd(false);
    ASSERT_TRUE(off.wav);
    EXPECT_TRUE(object(off.during, "HouseAdSound").is_null());
    EXPECT_LT(audiotest::rms(*off.wav, seconds(kUnlock) + 0.6, seconds(kSkip) - 0.1), 1e-4);
}

}  // namespace
