#pragma once
// The OpenAL Soft output.

#include <memory>
#include <string>

namespace engine {

class AudioDevice {
public:
    // mode: "device" (the system's output), "loopback" (mixed in step with the frames and, when
    // wavPath is given, written there) or "none". A device that cannot open leaves the game
    // silent, with one warning.
    static std::unique_ptr<AudioDevice> open(const std::string& mode, const std::string& wavPath);
    virtual ~AudioDevice() = default;
    // Called once per frame: a loopback device mixes this much audio.
    virtual void advance(float seconds) = 0;
};

}  // namespace engine
