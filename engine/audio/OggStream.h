#pragma once
// Decodes a streamed clip piece by piece: one Ogg Vorbis decoder per layer, all read in
// lockstep and mixed with their own gains, so the piece is never held whole as PCM.
// Engine-internal: AudioSource uses it to refill the buffers it queues.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class OggStream {
public:
    // Null, with an error in the log, when a layer cannot be opened.
    static std::unique_ptr<OggStream> open(const AudioClip& clip);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Writes up to `frames` interleaved 16-bit frames; when `loop`, the end runs on into the
    // start without a gap. Returns the frames written: fewer only at the end without `loop`.
    long read(std::int16_t* out, long frames, bool loop);
    // Back to the first frame.
    void rewind();
    // A layer's gain reaches `gain` over the next block read, so a change never steps.
    void setLayerGain(int layer, float gain);
    int channels() const { return channels_; }

private:
    struct Layer;
    OggStream() = default;
    // Adds up to `frames` frames of one layer into mix_ from `offset`, ramping its gain.
    long mixLayer(Layer& layer, long offset, long frames, float from, float to, long span);

    std::vector<std::unique_ptr<Layer>> layers_;
    int channels_ = 2;
    long start_ = 0;     // the clip's first frame in the layers' files
    long length_ = 0;    // frames of the clip
    long position_ = 0;  // next frame to read, from the clip's start
    std::vector<float> mix_;
};

}  // namespace engine
