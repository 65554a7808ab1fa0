#pragma once
// A sound: 16-bit PCM samples (mono or interleaved stereo) at a sample rate, with a name. A clip
// holds only samples, so it can be made before any device exists and outlive every device; each
// device uploads it to an OpenAL buffer of its own the first time a source plays it. Copies share
// their samples (and so their uploads).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Reads a WAV file through SDL and converts it to 16-bit samples (keeping mono or stereo,
    // folding more channels down to stereo). The clip is named after the file's stem
    // ("sounds/Click.wav" gives "Click"). Null, with an error in the log, when the file is
    // missing or unreadable.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path);
    // channels is 1 or 2; samples are interleaved for stereo. Null, with an error in the log,
    // for another channel count, a rate that is not positive, or a partial last frame.
    static std::shared_ptr<AudioClip> fromSamples(std::string name,
                                                  std::vector<std::int16_t> samples, int sampleRate,
                                                  int channels);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return *samples_; }
    long frames() const { return static_cast<long>(samples_->size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

    // The shared sample store: devices key their uploads on it and drop an upload once every
    // clip sharing it is gone.
    const std::shared_ptr<const std::vector<std::int16_t>>& sampleStore() const { return samples_; }

    AudioClip(std::string name, std::shared_ptr<const std::vector<std::int16_t>> samples,
              int sampleRate, int channels);

private:
    std::string name_;
    std::shared_ptr<const std::vector<std::int16_t>> samples_;
    int sampleRate_;
    int channels_;
};

}  // namespace engine
