/*
 * Packs a run into bytes and unpacks it under strict checks. RunEncoder turns the start, each
 * frame and the claim into fields with Writer, and feeds them through one zlib stream that stays
 * open between calls; finish closes it and puts the header in front. decodeRun goes the other way:
 * it checks the header, inflates the body, then has Reader take the fields in the same order.
 * Fields carry no tags, so each write function and its read function must change together. Frame
 * times are stored as changes, so both sides carry the last time along.
 */
#include "Services/RunRecord.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace services {
namespace {

// A float's bits and back, as a bit cast gives them (which some C++ libraries, the browser
// build's among them, lack).
std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float f = 0.f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

constexpr std::uint8_t kMagic[4] = {'G', 'C', 'R', 'N'};
// Four bytes of magic, two of version and four of inflated size; the packed body starts at this
// offset.
constexpr std::size_t kHeaderBytes = 10;
// The limits from here on are applied by the reader, and the writer does not test them, so a
// record must keep within them to decode again.
constexpr std::size_t kMaxVersionChars = 32;
constexpr std::size_t kMaxHeld = 64;
constexpr std::size_t kMaxSticks = 16;
constexpr std::size_t kMaxWaiting = 4096;
constexpr std::uint64_t kMaxDrawsBefore = 1ull << 40;
constexpr std::int64_t kMaxScore = 1ll << 53;
constexpr float kMaxFrameTime = 10.f;

// Frame flags.
constexpr std::uint8_t kNewTime = 1, kHasEvents = 2, kHasPauses = 4, kCanceled = 8, kHeld = 16;
// The frame flags add up to at most 31, so a byte with this bit cannot start a frame, and one
// peeked byte tells a frame from the end.
constexpr std::uint8_t kEndOfFrames = 0x80;

// Collects fields as bytes in out, which the encoder hands to feed.
class Writer {
public:
    void byte(std::uint8_t b) { out.push_back(b); }
    void varint(std::uint64_t v) {
        // Seven bits go in each byte, lowest first, and the high bit says that more follow: 300
        // becomes 0xAC 0x02.
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    void signedInt(std::int64_t v) {
        // Folds the sign into the lowest bit, so small negative numbers stay short too: 0, -1, 1,
        // -2 become 0, 1, 2, 3.
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void u32(std::uint32_t v) {
        // Written lowest byte first by shifting, so the bytes are the same whatever the machine's
        // own byte order.
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void real(float f) { u32(bitsOf(f)); }
    std::vector<std::uint8_t> out;
};

// Reads fields and says which one failed first; every read is bounded by the data's end.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return p_ == end_; }
    // Keeps the first reason and drops later ones. It returns false so that a check can end in "||
    // fail(...)" or return it directly.
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    bool byte(std::uint8_t& b, const char* what) {
        if (p_ == end_) return fail(std::string("the data ends in ") + what);
        b = *p_++;
        return true;
    }
    bool peek(std::uint8_t& b, const char* what) {
        if (p_ == end_) return fail(std::string("the data ends in ") + what);
        b = *p_;
        return true;
    }
    // Has no end check of its own, so it may be called only after a peek that succeeded.
    void skip() { ++p_; }
    bool varint(std::uint64_t& v, const char* what) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b, what)) return false;
            // The tenth byte lands at shift 63, where one bit of the 64 is left. A larger value
            // would overflow or ask for an eleventh byte, so it leaves the loop for the failure
            // below.
            if (shift == 63 && b > 1) break;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail(std::string("an overlong number in ") + what);
    }
    // The value is stored even when it is refused, so callers use it only after true. Counts pass
    // through here before they size a vector.
    bool bounded(std::uint64_t& v, std::uint64_t most, const char* what) {
        if (!varint(v, what)) return false;
        return v <= most || fail(std::string(what) + " out of range");
    }
    bool signedInt(std::int64_t& v, const char* what) {
        std::uint64_t u = 0;
        if (!varint(u, what)) return false;
        // Undoes the folding of Writer::signedInt: 3 gives 1 ^ -1, which is -2.
        v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }
    bool int32(std::int32_t& v, const char* what) {
        std::int64_t w = 0;
        if (!signedInt(w, what)) return false;
        // Checked while still 64 bits wide, so the narrowing below cannot change the number.
        if (w < std::numeric_limits<std::int32_t>::min() ||
            w > std::numeric_limits<std::int32_t>::max()) {
            return fail(std::string(what) + " out of range");
        }
        v = static_cast<std::int32_t>(w);
        return true;
    }
    bool u32(std::uint32_t& v, const char* what) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!byte(b, what)) return false;
            v |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool real(float& f, float lo, float hi, const char* what) {
        std::uint32_t bits = 0;
        if (!u32(bits, what)) return false;
        f = floatOf(bits);
        // The bits may spell a NaN or an infinity; isfinite turns both away before the range is
        // compared.
        return (std::isfinite(f) && f >= lo && f <= hi) ||
               fail(std::string(what) + " out of range");
    }
    bool flag(bool& b, const char* what) {
        std::uint8_t v = 0;
        if (!byte(v, what)) return false;
        b = v == 1;
        return v <= 1 || fail(std::string(what) + " is not 0 or 1");
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::string error_;
};

// Used as -kFar to kFar where a position has no narrower range: every finite float passes.
constexpr float kFar = std::numeric_limits<float>::max();

// This test and the next rely on the enum's order: touch kinds come first, and the mouse kinds
// stand together.
bool isTouch(RunEvent::Kind k) {
    return k <= RunEvent::Kind::TouchCancel;
}
bool isMouse(RunEvent::Kind k) {
    return k >= RunEvent::Kind::MouseDown && k <= RunEvent::Kind::MouseUp;
}

// The kind byte decides which fields follow, and readEvent must expect the same ones. A mouse
// event takes 9 bytes (kind, x, y), a key press 2, and Back just its kind.
void writeEvent(Writer& w, const RunEvent& e) {
    w.byte(static_cast<std::uint8_t>(e.kind));
    if (isTouch(e.kind) || isMouse(e.kind)) {
        if (isTouch(e.kind)) w.signedInt(e.id);
        w.real(e.x);
        w.real(e.y);
    } else if (e.kind == RunEvent::Kind::KeyPress) {
        w.byte(e.key);
    } else if (e.kind == RunEvent::Kind::Stick) {
        w.signedInt(e.id);
        w.real(e.value);
    }
}

bool readEvent(Reader& r, RunEvent& e) {
    std::uint8_t kind = 0;
    if (!r.byte(kind, "an event")) return false;
    if (kind >= RunEvent::kKinds) return r.fail("an event of unknown kind");
    // Fields the kind does not carry go back to their defaults, the same zeros runEventOf leaves,
    // so a decoded event compares equal to the one recorded.
    e = {};
    e.kind = static_cast<RunEvent::Kind>(kind);
    if (isTouch(e.kind) || isMouse(e.kind)) {
        if (isTouch(e.kind) && !r.int32(e.id, "a finger")) return false;
        return r.real(e.x, -kFar, kFar, "an event's x") && r.real(e.y, -kFar, kFar, "an event's y");
    }
    if (e.kind == RunEvent::Kind::KeyPress) {
        return r.byte(e.key, "a key") && (e.key <= 2 || r.fail("a key of unknown kind"));
    }
    if (e.kind == RunEvent::Kind::Stick) {
        return r.int32(e.id, "a controller") && r.real(e.value, -1.f, 1.f, "a stick");
    }
    return true;
}

// The order here is the format: readStart, with readVersion, readScreen and readCarried, takes the
// fields in this very sequence. Each list goes out as its count, then its items.
void writeStart(Writer& w, const RunRecord& run) {
    w.varint(run.gameVersion.size());
    for (char c : run.gameVersion) w.byte(static_cast<std::uint8_t>(c));
    w.u32(run.seed);
    w.varint(run.drawsBefore);
    w.signedInt(run.screenWidth);
    w.signedInt(run.screenHeight);
    w.real(run.dpi);
    w.signedInt(run.artDensity);
    w.signedInt(run.alien);
    w.byte(run.reducedMotion ? 1 : 0);
    w.real(run.clockCarry);
    w.varint(run.fingersHeld.size());
    for (const auto& f : run.fingersHeld) {
        w.signedInt(f.id);
        w.real(f.x);
        w.real(f.y);
    }
    w.byte(run.mouseHeld ? 1 : 0);
    w.real(run.mouseX);
    w.real(run.mouseY);
    w.varint(run.sticks.size());
    for (const auto& [id, value] : run.sticks) {
        w.signedInt(id);
        w.real(value);
    }
    w.varint(run.waiting.size());
    for (const auto& e : run.waiting) writeEvent(w, e);
}

bool versionChar(char c) {
    // Spelled out as ranges, so the answer does not hang on the locale as isalnum's would.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '-' || c == '+' || c == '~' || c == '_';
}

bool readVersion(Reader& r, std::string& version) {
    std::uint64_t n = 0;
    if (!r.bounded(n, kMaxVersionChars, "the game version")) return false;
    if (n == 0) return r.fail("the game version is empty");
    for (std::uint64_t i = 0; i < n; ++i) {
        std::uint8_t c = 0;
        if (!r.byte(c, "the game version")) return false;
        if (!versionChar(static_cast<char>(c)))
            return r.fail("the game version has a bad character");
        version.push_back(static_cast<char>(c));
    }
    return true;
}

bool readScreen(Reader& r, RunRecord& run) {
    if (!r.int32(run.screenWidth, "the screen width") ||
        !r.int32(run.screenHeight, "the screen height")) {
        return false;
    }
    if (run.screenWidth < 1 || run.screenWidth > 16384 || run.screenHeight < 1 ||
        run.screenHeight > 16384) {
        return r.fail("the screen size out of range");
    }
    if (!r.real(run.dpi, 0.f, 5000.f, "the screen density")) return false;
    // Zero passes as a value of its own, but nothing between it and 20 does: 0 and 160 are
    // accepted, 12 is refused.
    if (run.dpi != 0.f && run.dpi < 20.f) return r.fail("the screen density out of range");
    if (!r.int32(run.artDensity, "the pictures' density")) return false;
    return (run.artDensity >= 0 && run.artDensity <= 4096) ||
           r.fail("the pictures' density out of range");
}

bool readCarried(Reader& r, RunRecord& run) {
    std::uint64_t n = 0;
    if (!r.real(run.clockCarry, 0.f, 1.f, "the clock's carry")) return false;
    if (!r.bounded(n, kMaxHeld, "the fingers held")) return false;
    // The count was bounded just before, so a false one cannot ask for a huge allocation. The same
    // holds for the sticks and the waiting events below.
    run.fingersHeld.resize(n);
    for (auto& f : run.fingersHeld) {
        if (!r.int32(f.id, "a finger held") || !r.real(f.x, -kFar, kFar, "a finger's x") ||
            !r.real(f.y, -kFar, kFar, "a finger's y")) {
            return false;
        }
    }
    if (!r.flag(run.mouseHeld, "the mouse button") ||
        !r.real(run.mouseX, -kFar, kFar, "the mouse's x") ||
        !r.real(run.mouseY, -kFar, kFar, "the mouse's y")) {
        return false;
    }
    if (!r.bounded(n, kMaxSticks, "the sticks")) return false;
    run.sticks.resize(n);
    for (auto& [id, value] : run.sticks) {
        if (!r.int32(id, "a controller") || !r.real(value, -1.f, 1.f, "a stick")) return false;
    }
    if (!r.bounded(n, kMaxWaiting, "the waiting events")) return false;
    run.waiting.resize(n);
    for (auto& e : run.waiting) {
        if (!readEvent(r, e)) return false;
    }
    return true;
}

bool readStart(Reader& r, RunRecord& run) {
    std::uint64_t draws = 0;
    std::int64_t alien = 0;
    if (!readVersion(r, run.gameVersion) || !r.u32(run.seed, "the seed") ||
        !r.bounded(draws, kMaxDrawsBefore, "the draws before the run") || !readScreen(r, run) ||
        !r.signedInt(alien, "the alien")) {
        return false;
    }
    run.drawsBefore = draws;
    // Tested at 64 bits, before the cast to the record's 32-bit field.
    if (alien < 0 || alien > 4095) return r.fail("the alien out of range");
    run.alien = static_cast<std::int32_t>(alien);
    return r.flag(run.reducedMotion, "the reduced motion") && readCarried(r, run);
}

// A frame, its time written only when it differs from the frame before's.
void writeFrame(Writer& w, const RunFrame& f, float& time) {
    // Compared by bits, so that even 0 and -0 count as different and the decoded time is exact. A
    // frame with an unchanged time and nothing else to tell is a single zero byte.
    const bool newTime = bitsOf(f.frameTime) != bitsOf(time);
    w.byte(
        static_cast<std::uint8_t>((newTime ? kNewTime : 0) | (f.events.empty() ? 0 : kHasEvents) |
                                  (f.pauses.empty() ? 0 : kHasPauses) |
                                  (f.fingersCanceled ? kCanceled : 0) | (f.inputHeld ? kHeld : 0)));
    if (newTime) w.real(f.frameTime);
    time = f.frameTime;
    // An empty list is told by its missing flag, with no count written; readFrame refuses a zero
    // count for that reason.
    if (!f.events.empty()) {
        w.varint(f.events.size());
        for (const auto& e : f.events) writeEvent(w, e);
    }
    if (!f.pauses.empty()) {
        w.varint(f.pauses.size());
        for (bool p : f.pauses) w.byte(p ? 1 : 0);
    }
}

bool readFrame(Reader& r, RunFrame& f, float& time, const RunBounds& b) {
    std::uint8_t flags = 0;
    if (!r.byte(flags, "a frame")) return false;
    if (flags & ~(kNewTime | kHasEvents | kHasPauses | kCanceled | kHeld)) {
        return r.fail("a frame with unknown flags");
    }
    if ((flags & kNewTime) && !r.real(time, 0.f, kMaxFrameTime, "a frame's time")) return false;
    // Without the new-time flag this repeats the previous frame's time, which the caller keeps
    // between calls.
    f.frameTime = time;
    f.fingersCanceled = flags & kCanceled;
    f.inputHeld = flags & kHeld;
    std::uint64_t n = 0;
    if (flags & kHasEvents) {
        if (!r.bounded(n, b.maxEventsPerFrame, "a frame's events")) return false;
        if (n == 0) return r.fail("a frame's events are empty");
        f.events.resize(n);
        for (auto& e : f.events) {
            if (!readEvent(r, e)) return false;
        }
    }
    if (flags & kHasPauses) {
        if (!r.bounded(n, b.maxPausesPerFrame, "a frame's pauses")) return false;
        if (n == 0) return r.fail("a frame's pauses are empty");
        for (std::uint64_t i = 0; i < n; ++i) {
            bool p = false;
            if (!r.flag(p, "a pause")) return false;
            f.pauses.push_back(p);
        }
    }
    return true;
}

bool readFrames(Reader& r, RunRecord& run, const RunBounds& b) {
    // Must equal the starting value of RunEncoder's time_: a first frame at this time is written
    // without it.
    float time = 1.f / 60.f;
    // Each frame takes a byte at least, so the bytes bound the frames' count as well.
    for (;;) {
        std::uint8_t mark = 0;
        if (!r.peek(mark, "the frames")) return false;
        if (mark == kEndOfFrames) break;
        // Tested before the next frame is read, so exactly maxFrames frames are still accepted.
        if (run.frames.size() >= b.maxFrames) return r.fail("the frame count out of range");
        RunFrame f;
        if (!readFrame(r, f, time, b)) return false;
        run.frames.push_back(std::move(f));
    }
    // The end mark was peeked at but not taken; the claim starts after it.
    r.skip();
    return !run.frames.empty() || r.fail("the run has no frames");
}

bool readClaim(Reader& r, RunRecord& run) {
    std::uint64_t score = 0, floors = 0;
    // finish writes both numbers as unsigned, so a negative one would arrive here as a huge value
    // and be refused.
    if (!r.bounded(score, kMaxScore, "the score") ||
        !r.bounded(floors, std::numeric_limits<std::int32_t>::max(), "the floors")) {
        return false;
    }
    run.score = static_cast<std::int64_t>(score);
    run.floors = static_cast<std::int32_t>(floors);
    return true;
}

std::uint32_t readLe32(const std::uint8_t* p) {
    // The top byte is made unsigned before its shift, since as an int it could run into the sign
    // bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// Kept out of the header so that its users need no zlib. inflated counts the bytes fed in, and
// open says whether deflateEnd is still due.
struct RunEncoder::Stream {
    z_stream z{};
    std::vector<std::uint8_t> packed;
    std::uint64_t inflated = 0;
    bool open = false;
};

RunEncoder::RunEncoder(const RunRecord& start) : stream_(std::make_unique<Stream>()) {
    // If zlib cannot start, feed does nothing and the count stays 0; finish then gives a header
    // stating size 0, which decodeRun refuses.
    stream_->open = deflateInit(&stream_->z, Z_BEST_COMPRESSION) == Z_OK;
    Writer w;
    writeStart(w, start);
    feed(w.out, false);
}

RunEncoder::~RunEncoder() {
    // finish closes the stream itself, so this covers an encoder dropped before its run was
    // finished.
    if (stream_->open) deflateEnd(&stream_->z);
}

void RunEncoder::feed(const std::vector<std::uint8_t>& bytes, bool last) {
    Stream& s = *stream_;
    if (!s.open) return;
    s.inflated += bytes.size();
    // zlib's input pointer may be non-const, but deflate does not write through it.
    s.z.next_in = const_cast<Bytef*>(bytes.data());
    s.z.avail_in = static_cast<uInt>(bytes.size());
    std::uint8_t chunk[16384];
    int status = Z_OK;
    // A full chunk means more output may be waiting, so the loop goes round again. Without last,
    // zlib may hold the input back and give nothing yet; with it, the loop runs on until the
    // stream's end is reported.
    do {
        s.z.next_out = chunk;
        s.z.avail_out = sizeof chunk;
        status = deflate(&s.z, last ? Z_FINISH : Z_NO_FLUSH);
        s.packed.insert(s.packed.end(), chunk, chunk + (sizeof chunk - s.z.avail_out));
    } while (status == Z_OK && (s.z.avail_out == 0 || (last && status != Z_STREAM_END)));
}

void RunEncoder::append(const RunFrame& f) {
    Writer w;
    // Also moves time_ on to this frame's time, so frames must be appended in the order they were
    // played.
    writeFrame(w, f, time_);
    feed(w.out, false);
    ++frames_;
}

std::vector<std::uint8_t> RunEncoder::finish(std::int64_t score, std::int32_t floors) {
    Writer w;
    w.byte(kEndOfFrames);
    w.varint(static_cast<std::uint64_t>(score));
    w.varint(static_cast<std::uint64_t>(floors));
    // Has to come before the header is built: the inflated size is complete, and the last packed
    // bytes are out, only after this call.
    feed(w.out, true);
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.push_back(static_cast<std::uint8_t>(kRunFormatVersion));
    out.push_back(static_cast<std::uint8_t>(kRunFormatVersion >> 8));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(stream_->inflated >> (8 * i)));
    out.insert(out.end(), stream_->packed.begin(), stream_->packed.end());
    if (stream_->open) deflateEnd(&stream_->z);
    // Stops the destructor from ending the stream a second time and turns any later feed into a
    // no-op.
    stream_->open = false;
    stream_->packed = {};
    return out;
}

// Takes the same path as a run encoded while it plays, so the same frames and claim give the same
// bytes.
std::vector<std::uint8_t> encodeRun(const RunRecord& run) {
    RunEncoder encoder(run);
    for (const RunFrame& f : run.frames) encoder.append(f);
    return encoder.finish(run.score, run.floors);
}

bool decodeRun(const std::uint8_t* data, std::size_t size, RunRecord& out, std::string& why,
               const RunBounds& bounds) {
    if (size > bounds.maxBytes) return why = "the record is larger than allowed", false;
    // The length is tested first, so the magic, version and size can be read from data without
    // running past its end.
    if (size < kHeaderBytes || !std::equal(std::begin(kMagic), std::end(kMagic), data)) {
        return why = "not a recorded run", false;
    }
    const unsigned version = data[4] | (data[5] << 8);
    if (version != kRunFormatVersion) {
        return why = "a recorded run of format " + std::to_string(version) + ", not " +
                     std::to_string(kRunFormatVersion),
               false;
    }
    const std::uint32_t inflated = readLe32(data + 6);
    // zlib packs at most about a thousand to one: a stated size past that is a lie.
    const std::size_t packed = size - kHeaderBytes;
    // For example, 100 packed bytes may state at most 104231 bytes; 104232 divided by 1032 is 101
    // and is refused before the buffer is allocated.
    if (inflated == 0 || inflated > bounds.maxInflatedBytes || inflated / 1032 > packed) {
        return why = "the record's stated size is out of bounds", false;
    }
    std::vector<std::uint8_t> body(inflated);
    uLongf got = inflated;
    // Goes in as the bytes available and comes back as the bytes consumed, which is how leftovers
    // behind the zlib stream are noticed.
    uLong used = static_cast<uLong>(packed);
    if (uncompress2(body.data(), &got, data + kHeaderBytes, &used) != Z_OK || got != inflated) {
        return why = "the record does not inflate to its stated size", false;
    }
    if (used != packed) return why = "bytes after the packed record", false;
    RunRecord run;
    Reader r(body.data(), body.size());
    if (!readStart(r, run) || !readFrames(r, run, bounds) || !readClaim(r, run)) {
        return why = r.error(), false;
    }
    // This catches leftovers inside the inflated body, after the claim; the test of used covers
    // those outside it.
    if (!r.atEnd()) return why = "bytes after the record", false;
    // The caller's record is replaced only here, after every check, so a refused one leaves it as
    // it was.
    out = std::move(run);
    return true;
}

}  // namespace services
