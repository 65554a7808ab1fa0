/*
 * Checks how a clip is made, from a WAV on disk or from samples in memory. One test writes a small
 * 8-bit WAV byte by byte, loads it and compares the format, length and converted samples. The
 * other feeds in bad input and counts the lines left in the shared log, which it clears first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestSupport.h"
#include "TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An 8-bit unsigned WAV, the oldest kind, that SDL must convert.
void writeU8Wav(const std::string& path, const std::vector<unsigned char>& data, int rate,
                int channels) {
    // Writes the low byte first, as RIFF wants: 22050 (0x5622) in four bytes becomes 22 56 00 00.
    auto le = [](std::ofstream& o, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    std::ofstream o(path, std::ios::binary);
    const auto n = static_cast<std::uint32_t>(data.size());
    o.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    le(o, 36 + n, 4);
    o.write("WAVEfmt ", 8);
    le(o, 16, 4);
    le(o, 1, 2);
    le(o, static_cast<std::uint32_t>(channels), 2);
    le(o, static_cast<std::uint32_t>(rate), 4);
    le(o, static_cast<std::uint32_t>(rate * channels), 4);
    le(o, static_cast<std::uint32_t>(channels), 2);
    le(o, 8, 2);
    o.write("data", 4);
    le(o, n, 4);
    o.write(reinterpret_cast<const char*>(data.data()), n);
}

TEST(AudioClip, LoadsAndConvertsWavToSixteenBits) {
    TempDir dir;
    const std::string path = dir.file("Splash.wav");
    // Stereo frames: (silence, loudest), (lowest, silence), (half up, half down).
    writeU8Wav(path, {128, 255, 0, 128, 192, 64}, 22050, 2);
    auto clip = AudioClip::loadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Splash");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.f / 22050.f);
    // Unsigned 8-bit silence is 128, so 192 gives (192 - 128) * 256 = 16384. By that scale 255
    // gives 32512, which the tolerance of 300 accepts for 32767.
    const int expected[] = {0, 32767, -32768, 0, 16384, -16384};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(clip->samples()[i], expected[i], 300) << i;
}

TEST(AudioClip, RejectsWhatItCannotHold) {
    Log::setEcho(false);
    Log::clear();
    EXPECT_FALSE(AudioClip::loadWav("/nonexistent/Click.wav"));
    // Twelve samples fill two whole frames of six, so only the channel count can be refused here.
    EXPECT_FALSE(AudioClip::fromSamples("Six", std::vector<std::int16_t>(12), 48000, 6));
    EXPECT_FALSE(AudioClip::fromSamples("Odd", std::vector<std::int16_t>(3), 48000, 2));
    EXPECT_FALSE(AudioClip::fromSamples("Rateless", std::vector<std::int16_t>(2), 0, 1));
    EXPECT_EQ(Log::lines().size(), 4u);
    auto ok = AudioClip::fromSamples("Ok", std::vector<std::int16_t>(96000), 48000, 2);
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->length(), 1.f);
}

}  // namespace
}  // namespace engine
