/*
 * Makes audio clips of two kinds: 16-bit samples held in memory, or a stream that keeps only its
 * layers' paths, loop start and length. Streams open each Ogg layer just long enough to check its
 * format, while WAV files are decoded and converted whole, then handed to fromSamples. Failures
 * are logged and return null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/audio/OggFile.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlFiles.h"

namespace engine {

// Needs a non-null store and a non-zero channel count. A frame is one sample per channel, so 8820
// stereo samples make 4410 frames. The count reads samples_, as the parameter has been moved from.
AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<std::int16_t>> samples,
                     int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<long>(samples_->size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::openStream(std::string name,
                                                 const std::vector<std::string>& layerPaths) {
    int rate = 0, channels = 0;
    // A negative count means that no layer has been accepted yet, which also reveals an empty list
    // after the loop.
    long frames = -1, start = 0;
    for (const std::string& path : layerPaths) {
        OggVorbis_File file;
        std::string why;
        if (!openOgg(path, file, &why)) {
            Log::error("cannot read sound " + path + ": " + why);
            return nullptr;
        }
        const vorbis_info* info = ov_info(&file, -1);
        const long total = static_cast<long>(ov_pcm_total(&file, -1));
        const int c = info ? info->channels : 0;
        const int r = info ? static_cast<int>(info->rate) : 0;
        long loopStart = 0, length = total;
        if (vorbis_comment* vc = ov_comment(&file, -1)) {
            const char* s = vorbis_comment_query(vc, "LOOPSTART", 0);
            const char* n = vorbis_comment_query(vc, "LOOPLENGTH", 0);
            // Both tags are needed, otherwise the whole file is used. They count frames: in a file
            // of 100000, start 20000 with length 80000 just fits, and one more is refused below.
            // Text that is not a number reads as 0, which as a length is refused too.
            if (s && n) {
                loopStart = std::atol(s);
                length = std::atol(n);
            }
        }
        // Closed before the checks, so no return below leaks the file. Everything needed from info
        // and the comments, which belong to it, has been copied by now.
        ov_clear(&file);
        if ((c != 1 && c != 2) || r <= 0 || total < 0 || loopStart < 0 || length <= 0 ||
            loopStart + length > total) {
            Log::error("sound " + path + ": needs 1 or 2 channels and a known length");
            return nullptr;
        }
        // The clip stores a single rate, channel count, length and loop start for all its layers,
        // so later ones must match the first exactly.
        if (frames >= 0 && (c != channels || r != rate || length != frames || loopStart != start)) {
            Log::error("sound " + path + " differs from the first layer of \"" + name +
                       "\" in rate, channels or length");
            return nullptr;
        }
        rate = r;
        channels = c;
        frames = length;
        start = loopStart;
    }
    if (frames < 0) {
        Log::error("sound \"" + name + "\" has no layers");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(
        std::move(name), std::make_shared<const std::vector<std::int16_t>>(), rate, channels);
    // The empty store gave a count of 0; the checked length replaces it.
    clip->frames_ = frames;
    clip->streamStart_ = start;
    clip->streamLayers_ = layerPaths;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name,
                                                  std::vector<std::int16_t> samples, int sampleRate,
                                                  int channels) {
    // The channel test comes first, so the remainder never divides by zero. An odd number of
    // stereo samples is refused; an empty list passes as a clip of 0 frames.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.size() % channels != 0) {
        Log::error("audio clip \"" + name + "\": needs 1 or 2 channels, a positive rate and " +
                   "whole frames");
        return nullptr;
    }
    auto store = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
    return std::make_shared<AudioClip>(std::move(name), std::move(store), sampleRate, channels);
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path) {
    SDL_AudioSpec fileFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    std::string why;
    SDL_RWops* file = files::openToReadRW(path, &why);
    if (!file) {
        Log::error("cannot load sound " + path + ": " + why);
        return nullptr;
    }
    // The 1 makes SDL close the file, on failure too.
    if (!SDL_LoadWAV_RW(file, 1, &fileFormat, &data, &length)) {
        Log::error("cannot load sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // Mono stays mono and anything wider becomes stereo. The rate is passed unchanged on both
    // sides, so nothing is resampled.
    const int channels = fileFormat.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    const int needed =
        SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq,
                          AUDIO_S16SYS, static_cast<Uint8>(channels), fileFormat.freq);
    // Negative is a failure, 0 means the data already has the wanted format, and 1 asks for a
    // conversion.
    if (needed < 0) {
        Log::error("cannot convert sound " + path + ": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, in a buffer large enough for the widest intermediate step.
    std::vector<Uint8> bytes(static_cast<size_t>(length) * (needed ? cvt.len_mult : 1));
    std::memcpy(bytes.data(), data, length);
    // SDL's buffer is freed once copied, so the returns below have nothing to release.
    SDL_FreeWAV(data);
    size_t outBytes = length;
    if (needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::error("cannot convert sound " + path + ": " + SDL_GetError());
            return nullptr;
        }
        // The size may change: 1000 bytes of 8-bit mono become 2000 bytes, still 1000 frames.
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    // Rounds down to whole frames, as fromSamples demands: 4002 bytes of stereo, at 4 bytes a
    // frame, give 1000 frames and drop the last 2 bytes.
    const size_t frames = outBytes / (sizeof(std::int16_t) * channels);
    std::vector<std::int16_t> samples(frames * channels);
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    // The clip is named after the file without folder or extension, so "sounds/hit.wav" becomes
    // "hit".
    return fromSamples(std::filesystem::path(path).stem().string(), std::move(samples),
                       fileFormat.freq, channels);
}

}  // namespace engine
