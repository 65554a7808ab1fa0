#pragma once
// A sound: 16-bit PCM samples (mono or interleaved stereo) at a sample rate, with a name. A clip
// holds only samples, so it can be made before any device exists and outlive every device; each
// device uploads it to an OpenAL buffer of its own the first time a source plays it. Copies share
// their samples (and so their uploads).
//
// A streamed clip holds no samples: it names one or more Ogg Vorbis files of the same length
// (its layers), which a source playing it decodes a little at a time, mixing the layers with
// gains of its own.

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
    // Reads the headers of the layers' files. Null, with an error in the log, when one is
    // missing, unreadable, not mono or stereo, or differs from the first in rate, channels or
    // length. A file whose LOOPSTART and LOOPLENGTH comments (in frames) mark a stretch of it
    // plays that stretch: the clip starts there and, looped, laps within it.
    static std::shared_ptr<AudioClip> openStream(std::string name,
                                                 const std::vector<std::string>& layerPaths);
    static std::shared_ptr<AudioClip> fromSamples(std::string name,
                                                  std::vector<std::int16_t> samples, int sampleRate,
                                                  int channels);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return *samples_; }
    long frames() const { return frames_; }
    bool streamed() const { return !streamLayers_.empty(); }
    const std::vector<std::string>& streamLayers() const { return streamLayers_; }
    // The frame of the layers' files at which the clip begins.
    long streamStart() const { return streamStart_; }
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
    long frames_;
    long streamStart_ = 0;
    std::vector<std::string> streamLayers_;
};

}  // namespace engine
