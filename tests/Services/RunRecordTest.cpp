// The recorded run's binary form: everything a record holds comes back as it was, and bytes
// that are not a record written by the game are refused with a reason, never half-read.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "Services/RunRecord.h"

namespace {

using services::RunEvent;
using services::RunRecord;

// The record that the tests encode, bend and damage. They rely on its layout: 300 frames, a
// TouchMove in each seventh one, a KeyPress as the first event of frame 40, and two events in
// frame 42, which is a multiple of seven and also gets the MouseDown. Moving any of these breaks
// cases further down that index into the frames.
RunRecord sample() {
    RunRecord r;
    r.gameVersion = "1.0.0";
    r.seed = 0xdeadbeef;
    r.drawsBefore = 123456;
    r.screenWidth = 1080;
    r.screenHeight = 1920;
    r.dpi = 420.f;
    r.artDensity = 32;
    r.alien = 17;
    r.reducedMotion = true;
    r.clockCarry = 0.004f;
    // The negative finger id and the negative mouse position below make sure that signs survive
    // the round trip.
    r.fingersHeld = {{7001, 540.f, 300.5f}, {-3, 1.f, 2.f}};
    r.mouseHeld = true;
    r.mouseX = 12.f;
    r.mouseY = -4.f;
    r.sticks = {{0, -0.5f}};
    r.waiting = {{RunEvent::Kind::TouchUp, 7001, 540.f, 300.5f}};
    for (int i = 0; i < 300; ++i) {
        services::RunFrame f;
        if (i % 7 == 0) f.events.push_back({RunEvent::Kind::TouchMove, 7001, 500.f + i, 300.f});
        if (i == 40) f.events.push_back({RunEvent::Kind::KeyPress, 0, 0.f, 0.f, 1});
        if (i == 41) f.events.push_back({RunEvent::Kind::Stick, 2, 0.f, 0.f, 0, 0.25f});
        if (i == 42) f.events.push_back({RunEvent::Kind::MouseDown, 0, 3.f, 4.f});
        if (i == 43) f.events.push_back({RunEvent::Kind::Back});
        if (i == 50) f.pauses = {true, false};
        if (i == 51) f.fingersCanceled = true;
        f.inputHeld = i >= 60 && i < 70;
        // The first 200 frames keep the default time; from there on even frames take 0.013 and odd
        // ones 0.02, so neighbours differ.
        if (i >= 200) f.frameTime = i % 2 ? 0.02f : 0.013f;  // a window's uneven frames
        r.frames.push_back(f);
    }
    r.score = 42;
    r.floors = 51;
    return r;
}

// Decodes under the default bounds and leaves the reason for a refusal in why.
bool decodes(const std::vector<std::uint8_t>& bytes, RunRecord& out, std::string& why) {
    return services::decodeRun(bytes.data(), bytes.size(), out, why);
}

TEST(RunRecordTest, EveryFieldComesBackAndTheFormIsCompact) {
    const RunRecord run = sample();
    const auto bytes = services::encodeRun(run);
    RunRecord back;
    std::string why;
    ASSERT_TRUE(decodes(bytes, back, why)) << why;
    // The records are compared as wholes, so a float such as 0.004 has to come back exactly, not
    // rounded.
    EXPECT_EQ(back, run);
    // A frame with nothing new costs about a byte before compression, far less after.
    EXPECT_LT(bytes.size(), 1200u);
}

// The recorder's encoder, fed frame by frame, writes the same record as the whole at once.
TEST(RunRecordTest, AnEncoderFedFrameByFrameWritesTheSameRecord) {
    const RunRecord run = sample();
    // The encoder is handed the whole run, but its frames count only once appended: after the loop
    // the count is 300, not 600. Score and floors are passed at the end, when a recorder would
    // know them.
    services::RunEncoder encoder(run);
    for (const auto& f : run.frames) encoder.append(f);
    EXPECT_EQ(encoder.frames(), run.frames.size());
    EXPECT_EQ(encoder.finish(run.score, run.floors), services::encodeRun(run));
}

// Each way a file can lie about itself, and what the decoder says.
TEST(RunRecordTest, ForgedHeadersAreRefusedWithTheirReason) {
    const auto good = services::encodeRun(sample());
    // Each edit changes the encoded bytes directly, and the reason is a fragment that the
    // decoder's message must contain.
    struct Case {
        const char* name;
        void (*edit)(std::vector<std::uint8_t>&);
        const char* reason;
    };
    // The edits show the header's layout: the magic starts at byte 0, the format is at byte 4 and
    // the stated unpacked size fills bytes 6 to 9, lowest first. Setting byte 9 to 0x7f claims
    // over two billion bytes and is refused as a size; claiming one byte gets as far as unpacking
    // and fails there. The middle of the file lies in the packed data.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a recorded run"},
        {"version", [](auto& b) { b[4] = 2; }, "of format 2, not 1"},
        {"size too large", [](auto& b) { b[9] = 0x7f; }, "stated size"},
        {"size too small", [](auto& b) { b[6] = 1, b[7] = b[8] = b[9] = 0; }, "inflate"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "bytes after"},
        {"packed data", [](auto& b) { b[b.size() / 2] ^= 0xff; }, "inflate"},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.edit(bytes);
        RunRecord out;
        std::string why;
        EXPECT_FALSE(decodes(bytes, out, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

// Fields out of their range, written as the encoder would write them.
TEST(RunRecordTest, FieldsOutOfRangeAreRefused) {
    // Here the edit is made to the record before encoding. The encoder writes bad values without
    // complaint, so refusing them is the decoder's work.
    struct Case {
        const char* name;
        void (*edit)(RunRecord&);
        const char* reason;
    };
    // Frame indexes follow the sample: frame 7 holds a TouchMove and frame 40 starts with the
    // KeyPress, so their first event exists to be spoiled.
    const Case cases[] = {
        {"empty version", [](RunRecord& r) { r.gameVersion.clear(); }, "version is empty"},
        {"version", [](RunRecord& r) { r.gameVersion = "1.0\n"; }, "bad character"},
        {"width", [](RunRecord& r) { r.screenWidth = 0; }, "screen size"},
        {"height", [](RunRecord& r) { r.screenHeight = 20000; }, "screen size"},
        {"dpi", [](RunRecord& r) { r.dpi = 5.f; }, "screen density"},
        {"alien", [](RunRecord& r) { r.alien = -1; }, "alien"},
        {"carry", [](RunRecord& r) { r.clockCarry = 2.f; }, "carry"},
        {"nan finger",
         [](RunRecord& r) { r.fingersHeld[0].x = std::numeric_limits<float>::quiet_NaN(); },
         "finger's x"},
        {"stick", [](RunRecord& r) { r.sticks[0].second = 1.5f; }, "stick"},
        {"frame time", [](RunRecord& r) { r.frames[3].frameTime = -1.f; }, "frame's time"},
        {"inf event",
         [](RunRecord& r) { r.frames[7].events[0].y = std::numeric_limits<float>::infinity(); },
         "event's y"},
        {"key", [](RunRecord& r) { r.frames[40].events[0].key = 9; }, "key"},
        {"no frames", [](RunRecord& r) { r.frames.clear(); }, "no frames"},
        {"score", [](RunRecord& r) { r.score = -1; }, "score"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case, so that one edit cannot cause the refusal expected of
        // another.
        RunRecord run = sample();
        c.edit(run);
        RunRecord out;
        std::string why;
        EXPECT_FALSE(decodes(services::encodeRun(run), out, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
}

TEST(RunRecordTest, BoundsHoldWhateverTheCountsSay) {
    const auto bytes = services::encodeRun(sample());
    RunRecord out;
    std::string why;
    services::RunBounds b;
    // One less than the sample's 300 frames. The bounds are reset before each further limit, so
    // each is tried alone.
    b.maxFrames = 299;
    EXPECT_FALSE(services::decodeRun(bytes.data(), bytes.size(), out, why, b));
    EXPECT_NE(why.find("frame count"), std::string::npos) << why;
    b = {};
    // Frame 42 carries two events, a TouchMove and a MouseDown, which is one too many here.
    b.maxEventsPerFrame = 1;
    EXPECT_FALSE(services::decodeRun(bytes.data(), bytes.size(), out, why, b));
    b = {};
    b.maxBytes = bytes.size() - 1;
    EXPECT_FALSE(services::decodeRun(bytes.data(), bytes.size(), out, why, b));
    // Every cut of the file is refused, and random damage never yields a record that reads
    // past its bytes (the sanitizer build watches).
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(services::decodeRun(bytes.data(), n, out, why)) << n;
    }
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 gen(5);
    for (int i = 0; i < 300; ++i) {
        auto damaged = bytes;
        // The first ten bytes, the header, are left alone so that the damage reaches the packed
        // data. The mask is 1 to 255, never 0, so the chosen byte really changes.
        damaged[10 + gen() % (damaged.size() - 10)] ^= static_cast<std::uint8_t>(1 + gen() % 255);
        // The result is ignored, since the test makes no claim about whether a given piece of
        // damage is refused; the call only has to return without reading out of bounds.
        services::decodeRun(damaged.data(), damaged.size(), out, why);
    }
}

}  // namespace
