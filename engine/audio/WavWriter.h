#pragma once
// Appends 16-bit PCM to a WAV file. The header's sizes are rewritten every second of audio and
// at close, so a run that crashes still leaves a file that players read up to its last second.
// Only a regular file or a new one is written (a FIFO would block the game's frames); a write
// that fails (a full disk) closes it, with the reason kept for the caller to tell.

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    WavWriter(const std::string& path, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Writes the last header and closes the file: false when any write failed.
    bool close();
    // Why the file could not be opened or written ("" while all is well).
    const std::string& error() const { return error_; }
    // frames * channels interleaved samples.
    void append(const std::int16_t* samples, long frames);
    long framesWritten() const { return frames_; }

private:
    void writeHeader();
    // Checks the stream after a write: on a failure, closes it and keeps the reason.
    void check();

    std::FILE* file_ = nullptr;
    int sampleRate_;
    int channels_;
    long frames_ = 0;
    long framesAtHeader_ = 0;
    std::string error_;
};

}  // namespace engine
