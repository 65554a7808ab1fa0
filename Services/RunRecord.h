#pragma once
// A finished run as the board service sends it: what the play scene started from (the game's
// version, the random generator's seed and position, the screen, the alien, the settings that
// move the camera), what was left over from before its load (fingers held, the frame clock's
// carry), every frame's time and input events from the load on, and the score and floors the
// game claims. Its binary form is versioned and compressed; the decoder trusts nothing it reads.
// Plain types only: a server links this without the game.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

// The binary form's version, written first after the magic bytes.
inline constexpr std::uint16_t kRunFormatVersion = 1;

// One input event as the engine took it (engine::RawInput, kind by kind).
struct RunEvent {
    enum class Kind : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchStationary,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        Back,
        KeyPress,
        Stick,
    };
    static constexpr std::uint8_t kKinds = 11;
    Kind kind = Kind::Back;
    std::int32_t id = 0;  // finger or controller
    float x = 0.f, y = 0.f;
    std::uint8_t key = 0;  // 0 left, 1 right, 2 confirm
    float value = 0.f;     // a stick's position, -1..1
    bool operator==(const RunEvent&) const = default;
};

struct RunFrame {
    float frameTime = 1.f / 60.f;
    std::vector<RunEvent> events;  // pushed since the previous frame, in order
    std::vector<bool> pauses;      // application pauses (true) and resumes heard this frame
    bool fingersCanceled = false;  // the fingers were cancelled (a lost focus) this frame
    // A layer above the game (the leaderboard, an ad) held the input in this frame's updates:
    // what came in was that layer's.
    bool inputHeld = false;
    bool operator==(const RunFrame&) const = default;
};

struct RunRecord {
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::uint64_t drawsBefore = 0;  // words the generator gave after the seed, before the load
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 2160;
    float dpi = 0.f;
    std::int32_t artDensity = 0;  // the pictures' pixels per world unit (their sizes follow)
    std::int32_t alien = 0;
    bool reducedMotion = false;
    // Left over from before the load.
    float clockCarry = 0.f;
    struct Held {
        std::int32_t id = 0;
        float x = 0.f, y = 0.f;
        bool operator==(const Held&) const = default;
    };
    std::vector<Held> fingersHeld;
    bool mouseHeld = false;
    float mouseX = 0.f, mouseY = 0.f;
    std::vector<std::pair<std::int32_t, float>> sticks;
    std::vector<RunEvent> waiting;
    // From the load to the frame the run ended in, that frame included.
    std::vector<RunFrame> frames;
    // What the game says the run made.
    std::int64_t score = 0;
    std::int32_t floors = 0;
    bool operator==(const RunRecord&) const = default;
};

// Writes a record's binary form while the run plays: the start when the run begins, each frame
// as it ends, the claim at the end. It keeps only the compressed bytes, a few bytes a second.
class RunEncoder {
public:
    explicit RunEncoder(const RunRecord& start);  // of `start`, all but its frames and claim
    ~RunEncoder();
    RunEncoder(const RunEncoder&) = delete;
    RunEncoder& operator=(const RunEncoder&) = delete;
    void append(const RunFrame& f);
    std::uint64_t frames() const { return frames_; }
    // The whole record; the encoder takes no more frames after.
    std::vector<std::uint8_t> finish(std::int64_t score, std::int32_t floors);

private:
    struct Stream;
    void feed(const std::vector<std::uint8_t>& bytes, bool last);
    std::unique_ptr<Stream> stream_;
    std::uint64_t frames_ = 0;
    float time_ = 1.f / 60.f;  // the last frame's time
};

// Bounds the decoder holds a record to, whatever its bytes say.
struct RunBounds {
    std::size_t maxBytes = 16u << 20;               // the compressed form
    std::size_t maxInflatedBytes = 64u << 20;       // once inflated
    std::uint64_t maxFrames = 60ull * 60 * 60 * 2;  // two hours of frames
    std::uint32_t maxEventsPerFrame = 4096;
    std::uint32_t maxPausesPerFrame = 16;
};

// The binary form: "GCRN", the version (2 bytes, little-endian), the inflated size (4 bytes),
// then the fields, zlib-compressed: the start, the frames up to an end mark, the claim.
std::vector<std::uint8_t> encodeRun(const RunRecord& run);
// The record, or false with why it was refused: a bad magic or version, a size past bounds,
// data that does not inflate, a field out of its range, bytes left over.
bool decodeRun(const std::uint8_t* data, std::size_t size, RunRecord& out, std::string& why,
               const RunBounds& bounds = {});

}  // namespace services
