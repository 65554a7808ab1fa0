/*
 * Chooses an audio output by mode name and falls back to a silent one, so the caller gets a device
 * either way. The silent device moves its clock and then services the watched sources. That watch
 * list holds raw pointers, so a source must take itself off before it is destroyed.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
class SilentAudioDevice : public AudioDevice {
public:
    void advance(float seconds) override {
        // The negated test turns away NaN as well as zero and negative steps, so the clock cannot
        // run backwards.
        if (!(seconds > 0.f)) return;
        clock_ += seconds;
        serviceSources();
    }
    const char* mode() const override { return "none"; }
};
}  // namespace

void AudioDevice::watch(AudioSource* source) {
    if (std::find(watched_.begin(), watched_.end(), source) == watched_.end()) {
        watched_.push_back(source);
    }
}

void AudioDevice::unwatch(AudioSource* source) {
    std::erase(watched_, source);
}

void AudioDevice::serviceSources() {
    // A source may leave the list while it is serviced.
    const std::vector<AudioSource*> sources = watched_;
    for (AudioSource* s : sources) {
        // Looked up again because an earlier turn may have removed this source, leaving the copied
        // pointer stale.
        if (std::find(watched_.begin(), watched_.end(), s) != watched_.end()) s->service();
    }
}

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& mode,
                                               const std::string& wavPath) {
    return open(mode, wavPath, "");
}

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& mode, const std::string& wavPath,
                                               const std::string& outputName) {
    // Silence that was asked for returns here, without the warning below.
    if (mode == "none") return std::make_unique<SilentAudioDevice>();
    std::string error;
    std::unique_ptr<AudioDevice> device;
    if (mode == "device") {
        device = OpenAlDevice::openSystem(outputName, error);
    } else if (mode == "loopback") {
        device = OpenAlDevice::openLoopback(wavPath, error);
    } else {
        error = "unknown audio mode \"" + mode + "\"";
    }
    if (device) return device;
    Log::warning("audio off: " + error);
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
