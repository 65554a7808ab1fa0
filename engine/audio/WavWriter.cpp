/*
 * Writes a 44-byte header followed by the samples, and goes back to rewrite the header as the data
 * grows. file_ also tells the state: once check() finds a failed write, it closes the file, nulls
 * file_ and keeps the reason in error_, and later appends do nothing.
 */
#include "engine/audio/WavWriter.h"

#include <array>

#include "engine/platform/FileStreams.h"

namespace engine {
namespace {
// Moves the caller's pointer past the bytes written, so successive calls fill the header in order,
// low byte first.
void put16(unsigned char*& p, unsigned v) {
    *p++ = static_cast<unsigned char>(v & 0xff);
    *p++ = static_cast<unsigned char>((v >> 8) & 0xff);
}
void put32(unsigned char*& p, std::uint32_t v) {
    put16(p, v & 0xffff);
    put16(p, v >> 16);
}
void putTag(unsigned char*& p, const char* tag) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>(tag[i]);
}
}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels) {
    file_ = files::openToWrite(path, &error_);
    if (file_) writeHeader();
}

WavWriter::~WavWriter() {
    close();
}

bool WavWriter::close() {
    if (file_) {
        writeHeader();
        // file_ is tested again because writeHeader() ends in check(), which may have closed it.
        if (file_ && !files::closeWritten(file_, &error_)) error_ = "a write failed: " + error_;
        file_ = nullptr;
    }
    return error_.empty();
}

void WavWriter::check() {
    if (!file_ || std::ferror(file_) == 0) return;
    std::string why;
    files::closeWritten(file_, &why);
    file_ = nullptr;
    error_ = "a write failed: " + why;
}

void WavWriter::append(const std::int16_t* samples, long frames) {
    if (!file_ || frames <= 0) return;
    // WAV data is little-endian, as are the machines the game runs on.
    std::fwrite(samples, sizeof(std::int16_t) * channels_, static_cast<size_t>(frames), file_);
    frames_ += frames;
    check();
    if (file_ && frames_ - framesAtHeader_ >= sampleRate_) writeHeader();
}

void WavWriter::writeHeader() {
    const std::uint32_t blockAlign = 2u * static_cast<std::uint32_t>(channels_);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames_) * blockAlign;
    std::array<unsigned char, 44> h{};
    unsigned char* p = h.data();
    putTag(p, "RIFF");
    // This size leaves out the first 8 of the 44 header bytes. For 48000 stereo frames dataBytes
    // is 192000 and this field 192036.
    put32(p, 36 + dataBytes);
    putTag(p, "WAVE");
    putTag(p, "fmt ");
    put32(p, 16);
    put16(p, 1);  // PCM
    put16(p, static_cast<unsigned>(channels_));
    put32(p, static_cast<std::uint32_t>(sampleRate_));
    put32(p, static_cast<std::uint32_t>(sampleRate_) * blockAlign);
    put16(p, blockAlign);
    put16(p, 16);
    putTag(p, "data");
    put32(p, dataBytes);

    const long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_);
    // On the constructor's call end is 0, and the position is already right behind the new header.
    if (end > 0) std::fseek(file_, end, SEEK_SET);
    std::fflush(file_);
    framesAtHeader_ = frames_;
    check();
}

}  // namespace engine
