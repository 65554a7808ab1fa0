#pragma once
// The OpenAL Soft output.
//
// The engine owns the one device and creates it before any scene, so that it outlives every
// source and buffer. Sources reach it through Engine::audio(). A silent device ("none", or one
// that failed to open) still keeps the clock, so that sources can tell what would be playing.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

class AudioDevice {
public:
    // mode: "device" (the system's output), "loopback" (mixed in step with the frames and, when
    // wavPath is given, written there) or "none". A device that cannot open leaves the game
    // silent, with one warning.
    static std::unique_ptr<AudioDevice> open(const std::string& mode, const std::string& wavPath);
    // The same, naming the system output to open in "device" mode (empty: the default one).
    static std::unique_ptr<AudioDevice> open(const std::string& mode, const std::string& wavPath,
                                             const std::string& outputName);
    virtual ~AudioDevice() = default;
    // Called once per frame: a loopback device mixes this much audio.
    virtual void advance(float seconds) = 0;

    // "device", "loopback" or "none"; "none" too for a device that failed to open.
    virtual const char* mode() const = 0;
    // True when sound is really made.
    virtual bool live() const { return false; }
    // Seconds advanced so far.
    double clock() const { return clock_; }
    // Loopback only: sample frames mixed so far, and the mixing rate.
    virtual long framesMixed() const { return 0; }
    static constexpr int kLoopbackRate = 48000;

protected:
    AudioDevice() = default;
    // Gives every watched source its turn (refilling a stream, stepping a fade) before the
    // audio of the time just added to the clock is mixed.
    void serviceSources();
    double clock_ = 0.0;

private:
    friend class AudioSource;
    // Makes this device's context the current one; false when silent.
    virtual bool bind() { return false; }
    // The AL buffer holding the clip on this device, uploaded on first use; 0 when silent or
    // when the upload failed. Call with the context bound.
    virtual unsigned buffer(const AudioClip& /*clip*/) { return 0; }
    // Sources that need serviceSources(); a source leaves the list before it goes away.
    void watch(AudioSource* source);
    void unwatch(AudioSource* source);
    std::vector<AudioSource*> watched_;
};

}  // namespace engine
