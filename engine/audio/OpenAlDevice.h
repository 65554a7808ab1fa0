#pragma once
// The OpenAL Soft side of AudioDevice: the system output, or a loopback device that mixes only
// when advanced (48000 Hz, stereo, 16-bit) and can write what it mixes to a WAV file.
// Engine-internal: the game reaches audio through AudioDevice and AudioSource.

#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class OpenAlDevice : public AudioDevice {
public:
    // Null, with the reason in `error`, when the device or its context cannot be made.
    static std::unique_ptr<OpenAlDevice> openSystem(const std::string& outputName,
                                                    std::string& error);
    static std::unique_ptr<OpenAlDevice> openLoopback(const std::string& wavPath,
                                                      std::string& error);
    ~OpenAlDevice() override;

    void advance(float seconds) override;
    const char* mode() const override { return loopback_ ? "loopback" : "device"; }
    bool live() const override { return true; }
    long framesMixed() const override { return framesMixed_; }

private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback);
    bool bind() override;
    unsigned buffer(const AudioClip& clip) override;
    void dropExpiredUploads();
    // Closes the WAV file, telling a failed write; nothing more is written.
    void dropWav();

    struct Upload {
        std::weak_ptr<const std::vector<std::int16_t>> samples;
        const void* key;
        unsigned buffer;
    };

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;  // looked up at open (loopback)
    double pendingFrames_ = 0.0;               // the fraction of a frame not yet mixed
    long framesMixed_ = 0;
    std::vector<std::int16_t> mixBuffer_;
    std::unique_ptr<WavWriter> wav_;
    std::string wavPath_;
    std::vector<Upload> uploads_;
};

}  // namespace engine
