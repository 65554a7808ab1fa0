#include "engine/audio/AudioDevice.h"

#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
class SilentAudioDevice : public AudioDevice {
public:
    void advance(float seconds) override {
        if (seconds > 0.f) clock_ += seconds;
    }
    const char* mode() const override { return "none"; }
};
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& mode,
                                               const std::string& wavPath) {
    return open(mode, wavPath, "");
}

std::unique_ptr<AudioDevice> AudioDevice::open(const std::string& mode, const std::string& wavPath,
                                               const std::string& outputName) {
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
