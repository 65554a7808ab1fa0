/*
 * Plays a stretch of one or more Ogg files as a single stream. open() refuses a clip whose files
 * no longer match it, read() decodes the layers into a float mix and then converts that to 16-bit,
 * and rewind() seeks all the layers together. position_ is the one clock for every layer. A gain
 * set between reads is only a target, which the next read() ramps to.
 */
#include "engine/audio/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggFile.h"
#include "engine/core/Log.h"

namespace engine {

// opened stays false until openOgg succeeds, so the destructor never clears a file the decoder
// does not hold.
struct OggStream::Layer {
    OggVorbis_File file{};
    bool opened = false;
    float gain = 1.f;
    float target = 1.f;
    ~Layer() {
        if (opened) ov_clear(&file);
    }
};

std::unique_ptr<OggStream> OggStream::open(const AudioClip& clip) {
    std::unique_ptr<OggStream> s(new OggStream());
    s->channels_ = clip.channels();
    s->start_ = clip.streamStart();
    s->length_ = clip.frames();
    for (const std::string& path : clip.streamLayers()) {
        auto layer = std::make_unique<Layer>();
        std::string why;
        if (!openOgg(path, layer->file, &why)) {
            Log::error("cannot stream sound " + path + ": " + why);
            return nullptr;
        }
        layer->opened = true;
        const vorbis_info* info = ov_info(&layer->file, -1);
        if (!info || info->channels != s->channels_ ||
            ov_pcm_total(&layer->file, -1) < s->start_ + s->length_) {
            Log::error("sound " + path + " changed since it was first read");
            return nullptr;
        }
        // Only the first layer is heard at the start; the others run at gain 0 until
        // setLayerGain() raises them.
        layer->gain = layer->target = s->layers_.empty() ? 1.f : 0.f;
        s->layers_.push_back(std::move(layer));
    }
    if (s->layers_.empty()) return nullptr;
    s->rewind();
    return s;
}

OggStream::~OggStream() = default;

void OggStream::rewind() {
    for (auto& l : layers_) ov_pcm_seek(&l->file, start_);
    position_ = 0;
}

void OggStream::setLayerGain(int layer, float gain) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    layers_[static_cast<size_t>(layer)]->target = std::clamp(gain, 0.f, 1.f);
}

long OggStream::mixLayer(Layer& layer, long offset, long frames, float from, float to, long span) {
    long done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long got =
            ov_read_float(&layer.file, &pcm, static_cast<int>(frames - done), &section);
        if (got <= 0) break;  // the end, or a damaged page: the rest stays silent
        for (long i = 0; i < got; ++i) {
            const long at = offset + done + i;
            // With from 0, to 1 and span 1000, frame 500 of the block gets gain 0.5. Counting from
            // the block's start keeps the ramp unbroken when the clip loops inside it.
            const float g = from + (to - from) * static_cast<float>(at) / static_cast<float>(span);
            for (int c = 0; c < channels_; ++c) {
                mix_[static_cast<size_t>(at * channels_ + c)] += g * pcm[c][i];
            }
        }
        done += got;
    }
    return done;
}

long OggStream::read(std::int16_t* out, long frames, bool loop) {
    mix_.assign(static_cast<size_t>(frames * channels_), 0.f);
    long written = 0;
    while (written < frames) {
        if (position_ >= length_) {
            // An empty clip has to stop here even when looping, or this loop would never write a
            // frame and never end.
            if (!loop || length_ == 0) break;
            rewind();
        }
        const long n = std::min(frames - written, length_ - position_);
        for (auto& l : layers_) {
            // Silent layers are decoded too, so that every layer stays on the same frame.
            mixLayer(*l, written, n, l->gain, l->target, frames);
        }
        position_ += n;
        written += n;
    }
    for (auto& l : layers_) l->gain = l->target;
    for (long i = 0; i < written * channels_; ++i) {
        // Layers add up, so 0.8 + 0.7 gives 1.5; clamped, it becomes 32767 instead of overflowing
        // 16 bits.
        const float v = std::clamp(mix_[static_cast<size_t>(i)], -1.f, 1.f);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.f));
    }
    return written;
}

}  // namespace engine
