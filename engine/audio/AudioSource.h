#pragma once
// A sound emitter on a scene object: one clip played, paused and stopped at will, plus
// one-shots that overlap each other and the clip. The one-shots play through the source: its
// volume and pitch apply to them while they play, so a source muted by volume is silent
// whatever it has started. Sounds are not placed in space.
//
// Without a live device every call is safe and makes no sound; the source then keeps time by
// the device's clock, so isPlaying() still tells what would be playing.
//
// A streamed clip is decoded a little ahead of what is heard, through a short queue of
// buffers; its layers play in lockstep, each at its own volume.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioDevice;
class OggStream;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const char* typeName() const override { return "AudioSource"; }
    void describe(Fields& f) const override;
    void onRemoved() override;

    // Changing the clip stops it; play() then starts the new one.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // 0..1 (clamped); applies at once to the clip and to the one-shots still playing.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Playback speed (and so pitch), 1 is as recorded; kept at or above kMinPitch.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    static constexpr float kMinPitch = 0.01f;
    // Whether the clip starts over when it ends (one-shots never loop).
    void setLoop(bool loop);
    bool loop() const { return loop_; }

    // Seconds over which pause() fades the clip out before it holds, and play() fades it back
    // in when it resumes, so neither steps the waveform; 0 (the default) holds and resumes at
    // once.
    void setFadeTime(float seconds);
    float fadeTime() const { return fadeTime_; }
    // A streamed clip's layer plays at this volume (0..1) times the source's; layer 0 starts
    // at 1, the others at 0. A change reaches the ear smoothly, within the queue's length.
    void setLayerVolume(int layer, float volume);
    float layerVolume(int layer) const;

    // Resumes what pause() held, the clip where it paused; otherwise starts the clip from its
    // beginning.
    void play();
    // Holds the clip and the one-shots where they are (the clip after its fade).
    void pause();
    // Stops the clip and the one-shots; the next play() starts from the beginning.
    void stop();
    // The clip or a one-shot is playing (not paused, not finished).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    // Plays the clip once over whatever this source is playing, at volume * volumeScale
    // (volumeScale may exceed 1). Up to kMaxOneShots overlap; one more replaces the oldest.
    // Streamed clips are not played as one-shots.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    static constexpr int kMaxOneShots = 8;

    // Frames decoded into each buffer of a stream's queue, and the buffers queued: about half
    // a second, enough to ride out a slow frame.
    static constexpr int kStreamFrames = 4096;
    static constexpr int kStreamBuffers = 6;

private:
    friend class AudioDevice;
    // Called by the device before it mixes: steps the fade and refills the stream.
    void service();
    void startStream();
    bool fillStreamBuffer(unsigned buffer);
    void refillStream();
    void dropStream();
    void setWatched(bool on);

    // Time kept for a sound when no device mixes: position in the clip at `since` on the
    // device clock, and whether it runs.
    struct Playhead {
        double position = 0.0;
        double since = 0.0;
        bool running = false;
        bool held = false;  // paused while sounding
    };
    struct OneShot {
        unsigned id = 0;  // AL source, 0 without a device
        float scale = 1.f;
        std::shared_ptr<AudioClip> clip;  // keeps the attached buffer alive
        Playhead head;
        unsigned long serial = 0;
    };

    AudioDevice* device() const;
    bool bind() const;
    bool ensureMain();
    double clock() const;
    double positionOf(const Playhead& h) const;
    void holdPlayhead(Playhead& h);
    void runPlayhead(Playhead& h);
    bool runningOnClock(const Playhead& h, const AudioClip* clip, bool loops) const;
    bool oneShotPlaying(const OneShot& s) const;
    bool oneShotPaused(const OneShot& s) const;
    OneShot* freeOneShot(bool live);
    void applyGains();
    void release();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool paused_ = false;

    mutable AudioDevice* device_ = nullptr;
    unsigned main_ = 0;
    std::shared_ptr<AudioClip> attached_;  // the clip whose buffer main_ holds
    Playhead mainHead_;
    std::vector<OneShot> oneShots_;
    unsigned long serial_ = 0;

    float fadeTime_ = 0.f;
    float fade_ = 1.f;  // the clip's gain under its fades
    float fadeTarget_ = 1.f;
    bool pausing_ = false;   // fading out towards a hold
    bool holdNext_ = false;  // faded out: the hold comes at the next service, once it is silent
    double lastService_ = 0.0;
    bool watched_ = false;

    std::vector<float> layerVolumes_{1.f};
    std::unique_ptr<OggStream> stream_;
    std::vector<unsigned> streamBuffers_;
    std::vector<std::int16_t> streamScratch_;
    bool streaming_ = false;  // the stream should sound (playing or held)
    bool streamEnded_ = false;
};

}  // namespace engine
