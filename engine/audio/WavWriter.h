#pragma once
// Appends 16-bit PCM to a WAV file. The header's sizes are rewritten every second of audio and
// at close, so a run that crashes still leaves a file that players read up to its last second.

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
    // frames * channels interleaved samples.
    void append(const std::int16_t* samples, long frames);
    long framesWritten() const { return frames_; }

private:
    void writeHeader();

    std::FILE* file_ = nullptr;
    int sampleRate_;
    int channels_;
    long frames_ = 0;
    long framesAtHeader_ = 0;
};

}  // namespace engine
