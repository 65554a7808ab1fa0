/*
 * Drives the audio device by hand through advance() and checks what it reports, logs and writes.
 * In loopback mode the tests compare the count of mixed frames with the WAV file, both after the
 * device is closed and while it is still open. The other tests cover the silent mode, failed
 * opening and a WAV path that cannot be written. The log is shared, so the fixture clears it
 * before each test and the warning counts start from zero.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "AudioTestSupport.h"
#include "TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

int warnings() {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.level == LogLevel::Warning;
    return n;
}

// Reads four bytes, lowest first; b must hold at least at + 4 bytes. Going through unsigned char
// keeps a byte of 0x80 or more from being sign-extended over the higher ones.
std::uint32_t le32(const std::vector<char>& b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    TempDir dir;
};

TEST_F(AudioDeviceTest, LoopbackMixesExactlyTheFrameTimeCarryingFractions) {
    const std::string wav = dir.file("mix.wav");
    {
        // The device lives only in this inner block, so it is destroyed before the finished file
        // is read below.
        auto device = AudioDevice::open("loopback", wav);
        ASSERT_TRUE(device->live());
        EXPECT_STREQ(device->mode(), "loopback");
        // 1/60 s is 800.00003 frames as a float: the fractions must neither pile up nor be lost.
        for (int i = 0; i < 600; ++i) device->advance(1.f / 60.f);
        EXPECT_EQ(device->framesMixed(), 480000);
        // 1/90 s is 533.33 frames: three frames give 1600.
        for (int i = 0; i < 3; ++i) device->advance(1.f / 90.f);
        // Cutting each step to 533 frames would give only 1599 here; the carried thirds make up
        // the last one.
        EXPECT_EQ(device->framesMixed(), 481600);
        EXPECT_NEAR(device->clock(), 10.0 + 3.0 / 90.0, 1e-4);
    }
    const auto file = bytesOf(wav);
    // A 44-byte header, then 4 bytes a frame: two channels of 16 bits.
    ASSERT_EQ(file.size(), 44u + 481600u * 4u);
    EXPECT_EQ(le32(file, 4), file.size() - 8);
    EXPECT_EQ(le32(file, 24), 48000u);  // rate
    EXPECT_EQ(le32(file, 40), 481600u * 4u);
    auto clip = AudioClip::loadWav(wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 481600);
    EXPECT_LT(audiotest::rms(*clip, 0.0, 10.0), 1e-4);  // nothing played
    EXPECT_EQ(warnings(), 0);
}

TEST_F(AudioDeviceTest, WavHeaderIsKeptCurrentWhileRunning) {
    // A run that dies without closing the device must still leave a readable file.
    const std::string wav = dir.file("running.wav");
    // Stays open to the end of the test, so the header read below was written while running.
    auto device = AudioDevice::open("loopback", wav);
    for (int i = 0; i < 150; ++i) device->advance(1.f / 60.f);  // 2.5 s
    const auto file = bytesOf(wav);
    const std::uint32_t dataBytes = le32(file, 40);
    // 2.5 s are mixed but only 2 s must be in the header, so it may lag by up to half a second.
    EXPECT_GE(dataBytes, 2u * 48000u * 4u);
    // The header must not promise more data than the file already holds.
    EXPECT_LE(44u + dataBytes, file.size());
    EXPECT_EQ(le32(file, 4), 36u + dataBytes);
    auto clip = AudioClip::loadWav(wav);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), 2.f);
}

TEST_F(AudioDeviceTest, NoneIsSilentAndKeepsTheClock) {
    auto device = AudioDevice::open("none", "");
    EXPECT_FALSE(device->live());
    EXPECT_STREQ(device->mode(), "none");
    device->advance(0.5f);
    device->advance(-1.f);  // ignored
    EXPECT_DOUBLE_EQ(device->clock(), 0.5);
    EXPECT_EQ(device->framesMixed(), 0);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(AudioDeviceTest, FailureToOpenGivesSilenceAndOneWarning) {
    struct Case {
        const char* mode;
        const char* output;
    };
    // The first case is a known mode with an output that does not exist, the second an unknown
    // mode.
    for (const Case c : {Case{"device", "no such output device"}, Case{"speakers", ""}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.output);
        Log::clear();
        auto device = AudioDevice::open(c.mode, dir.file("unused.wav"), c.output);
        EXPECT_FALSE(device->live());
        EXPECT_STREQ(device->mode(), "none");
        // Advancing the silent device must not add to the single warning from opening.
        device->advance(1.f);
        EXPECT_EQ(warnings(), 1);
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_FALSE(std::ifstream(dir.file("unused.wav")).good());
    }
}

TEST_F(AudioDeviceTest, UnwritableWavStillMixes) {
    // The folder is never created, so the file cannot be opened; mixing goes on, with 0.1 s giving
    // 4800 frames.
    auto device = AudioDevice::open("loopback", dir.file("missing-folder/out.wav"));
    EXPECT_TRUE(device->live());
    device->advance(0.1f);
    EXPECT_EQ(device->framesMixed(), 4800);
    EXPECT_EQ(warnings(), 1);
}

}  // namespace
}  // namespace engine
