/*
 * Plays one main clip and a pool of one-shots, along two paths chosen by bind(). With a live
 * device the OpenAL source states are the truth; without one, playheads measured against the
 * device clock stand in for them. Fades and streams need work over time, so they put the source on
 * the device's watch list, and service() then steps the gain and refills the queue before each
 * mix. The context must be bound before OpenAL is called, which is why the methods begin with
 * bind() or rely on a caller that did.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggStream.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {
// One-shots may be played louder than the source's volume (volumeScale above 1); OpenAL caps
// a source's gain at its AL_MAX_GAIN, 1 unless raised.
constexpr float kMaxGain = 16.f;

unsigned makeSource(float gain, float pitch, bool loop) {
    // Clears any older error, so that the check below speaks for alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Heard as is, wherever the object stands: no position, no distance, stereo kept as stereo.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.f);
    alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(id, AL_MAX_GAIN, kMaxGain);
    alSourcef(id, AL_GAIN, gain);
    alSourcef(id, AL_PITCH, pitch);
    alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alGetError();  // a missing extension leaves only its own setting out
    return id;
}

// An id of 0 reports AL_INITIAL, which is neither playing nor paused, so callers need not check
// that a source exists yet.
ALint stateOf(unsigned id) {
    ALint state = AL_INITIAL;
    if (id) alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

// Stops the source and gives it the buffer, which OpenAL allows only while it is not playing.
void attach(unsigned id, unsigned buffer) {
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
}
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    release();
}

void AudioSource::onRemoved() {
    release();
}

void AudioSource::describe(Fields& f) const {
    if (clip_) {
        f.add("clip", clip_->name());
    } else {
        f.json()["clip"] = nullptr;
    }
    f.add("volume", volume_);
    f.add("pitch", pitch_);
    f.add("loop", loop_);
    f.add("playing", isPlaying());
    if (clip_ && clip_->streamed()) f.add("layerVolumes", layerVolumes_);
}

// Looked up on first use and then kept. While device_ is null this source has made no OpenAL
// objects, which release() relies on.
AudioDevice* AudioSource::device() const {
    if (!device_) device_ = &engine().audio();
    return device_;
}

bool AudioSource::bind() const {
    return device()->live() && device()->bind();
}

double AudioSource::clock() const {
    return device()->clock();
}

// The OpenAL source is made at the first play and takes the settings gathered until then. Returns
// false when silent or when no source could be had; a later play tries again.
bool AudioSource::ensureMain() {
    if (!bind()) return false;
    if (!main_) main_ = makeSource(volume_, pitch_, loop_);
    return main_ != 0;
}

// Seconds into the clip, not wrapped for loops. With position 1, since 10 and pitch 2, a clock of
// 10.5 gives 1 + 0.5 * 2 = 2. A playhead that is not running stays at its stored position.
double AudioSource::positionOf(const Playhead& h) const {
    return h.position + (h.running ? (clock() - h.since) * pitch_ : 0.0);
}

void AudioSource::holdPlayhead(Playhead& h) {
    h.position = positionOf(h);
    h.running = false;
    h.held = true;
}

void AudioSource::runPlayhead(Playhead& h) {
    h.since = clock();
    h.running = true;
    h.held = false;
}

// A playhead is not told when its clip ends: running stays true, and the end is found here by
// comparing the position with the clip's length.
bool AudioSource::runningOnClock(const Playhead& h, const AudioClip* clip, bool loops) const {
    return h.running && clip && (loops || positionOf(h) < clip->length());
}

bool AudioSource::oneShotPlaying(const OneShot& s) const {
    if (device()->live()) return bind() && stateOf(s.id) == AL_PLAYING;
    return runningOnClock(s.head, s.clip.get(), false);
}

bool AudioSource::oneShotPaused(const OneShot& s) const {
    if (device()->live()) return bind() && stateOf(s.id) == AL_PAUSED;
    return s.head.held;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Only the main clip is stopped; one-shots play on. A sampled clip's buffer stays attached,
    // and attached_ remembers it, so returning to that clip before another is played needs no new
    // attach.
    if (bind() && main_) alSourceStop(main_);
    dropStream();
    mainHead_ = {};
    clip_ = std::move(clip);
}

void AudioSource::setFadeTime(float seconds) {
    fadeTime_ = std::max(0.f, seconds);
}

void AudioSource::setLayerVolume(int layer, float volume) {
    if (layer < 0) return;
    if (static_cast<size_t>(layer) >= layerVolumes_.size()) {
        // Layers skipped over start silent: setting layer 2 on a fresh source gives 1, 0 and the
        // new volume. The values outlive the stream, and startStream() hands them to the next one.
        layerVolumes_.resize(static_cast<size_t>(layer) + 1, 0.f);
    }
    layerVolumes_[static_cast<size_t>(layer)] = math::clamp01(volume);
    if (stream_) stream_->setLayerGain(layer, layerVolumes_[static_cast<size_t>(layer)]);
}

float AudioSource::layerVolume(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layerVolumes_.size()) return 0.f;
    return layerVolumes_[static_cast<size_t>(layer)];
}

void AudioSource::setWatched(bool on) {
    if (on == watched_) return;
    watched_ = on;
    if (on) {
        device()->watch(this);
    } else if (device_) {
        device_->unwatch(this);
    }
}

// One turn before a mix: carry out a hold that is due, step the fade, then refill the stream. The
// hold comes first so that a fade reaching 0 in this turn is mixed down to silence before the
// source pauses in the next.
void AudioSource::service() {
    if (!bind() || !main_) {
        setWatched(false);
        return;
    }
    const double now = clock();
    const double dt = now - lastService_;
    lastService_ = now;
    if (holdNext_) {
        // The last mix ramped the gain down to 0: holding now cuts nothing audible.
        holdNext_ = false;
        if (pausing_) {
            pausing_ = false;
            alSourcePause(main_);
        }
    }
    if (fade_ != fadeTarget_) {
        // A fade time of 0.5 s and 0.1 s since the last turn give a step of 0.2. The min and max
        // below land exactly on the target, which the equality tests rely on.
        const float step = fadeTime_ > 0.f ? static_cast<float>(dt) / fadeTime_ : 1.f;
        fade_ = fade_ < fadeTarget_ ? std::min(fadeTarget_, fade_ + step)
                                    : std::max(fadeTarget_, fade_ - step);
        alSourcef(main_, AL_GAIN, volume_ * fade_);
        if (fade_ == 0.f && pausing_) holdNext_ = true;
    }
    if (stream_) refillStream();
    // A source with an open stream stays watched even while paused or stopped; otherwise it leaves
    // once no fade or hold is pending.
    if (!stream_ && fade_ == fadeTarget_ && !pausing_ && !holdNext_) setWatched(false);
}

// Call with the context bound and main_ made. The files are opened once per clip; playing the same
// clip again rewinds the decoder.
void AudioSource::startStream() {
    if (!stream_ || attached_ != clip_) {
        alSourceStop(main_);
        alSourcei(main_, AL_BUFFER, 0);
        stream_ = OggStream::open(*clip_);
        attached_ = clip_;
        if (!stream_) return;
        if (streamBuffers_.empty()) {
            streamBuffers_.resize(kStreamBuffers);
            alGenBuffers(kStreamBuffers, streamBuffers_.data());
        }
    }
    alSourceStop(main_);
    // Setting buffer 0 on the stopped source empties its queue, so the buffers are free to be
    // filled again.
    alSourcei(main_, AL_BUFFER, 0);
    // The stream loops itself: a queue set to loop would replay its few buffers.
    alSourcei(main_, AL_LOOPING, AL_FALSE);
    stream_->rewind();
    for (size_t i = 0; i < layerVolumes_.size(); ++i) {
        stream_->setLayerGain(static_cast<int>(i), layerVolumes_[i]);
    }
    streamEnded_ = false;
    for (unsigned b : streamBuffers_) {
        if (!fillStreamBuffer(b)) {
            streamEnded_ = true;
            break;
        }
        alSourceQueueBuffers(main_, 1, &b);
    }
    streaming_ = true;
    // Starts the interval here, so the first service() does not count the time before the play.
    lastService_ = clock();
    setWatched(true);
    alSourcePlay(main_);
}

// Decodes up to kStreamFrames frames into the buffer; false means nothing was left to read. A
// short last read is still uploaded at its true size: 1000 stereo frames take 1000 * 2 * 2 = 4000
// bytes.
bool AudioSource::fillStreamBuffer(unsigned buffer) {
    const int ch = stream_->channels();
    streamScratch_.resize(static_cast<size_t>(kStreamFrames * ch));
    const long n = stream_->read(streamScratch_.data(), kStreamFrames, loop_);
    if (n <= 0) return false;
    alBufferData(buffer, ch == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, streamScratch_.data(),
                 static_cast<ALsizei>(n * ch * static_cast<long>(sizeof(std::int16_t))),
                 clip_->sampleRate());
    return true;
}

void AudioSource::refillStream() {
    ALint processed = 0;
    alGetSourcei(main_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !streamEnded_; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(main_, 1, &b);
        if (!fillStreamBuffer(b)) {
            // The buffer just taken off stays out of the queue, while those still queued play to
            // the end.
            streamEnded_ = true;
            break;
        }
        alSourceQueueBuffers(main_, 1, &b);
    }
    // A queue that ran dry (a frame far too slow) stops the source: start it again.
    ALint queued = 0;
    alGetSourcei(main_, AL_BUFFERS_QUEUED, &queued);
    // A pause reads AL_PAUSED and stop() clears streaming_, so neither is mistaken for a queue
    // that ran dry and undone here.
    if (streaming_ && !streamEnded_ && queued > 0 && stateOf(main_) == AL_STOPPED) {
        alSourcePlay(main_);
    }
}

void AudioSource::dropStream() {
    if (stream_ && bind() && main_) {
        alSourceStop(main_);
        alSourcei(main_, AL_BUFFER, 0);
    }
    // Forgotten only for a stream, whose queue was just emptied; a sampled clip's buffer is still
    // on main_.
    if (stream_) attached_.reset();
    stream_.reset();
    streaming_ = false;
}

void AudioSource::setVolume(float volume) {
    volume_ = math::clamp01(volume);
    applyGains();
}

// The fade scales the main clip alone. A one-shot has its own scale instead: volume 0.5 and scale
// 2 play at gain 1.
void AudioSource::applyGains() {
    if (!bind()) return;
    if (main_) alSourcef(main_, AL_GAIN, volume_ * fade_);
    for (const OneShot& s : oneShots_) alSourcef(s.id, AL_GAIN, volume_ * s.scale);
}

void AudioSource::setPitch(float pitch) {
    pitch = std::max(kMinPitch, pitch);
    if (bind()) {
        if (main_) alSourcef(main_, AL_PITCH, pitch);
        for (const OneShot& s : oneShots_) alSourcef(s.id, AL_PITCH, pitch);
    } else {
        // Positions so far were reached at the old pitch.
        auto rebase = [&](Playhead& h) {
            if (!h.running) return;
            h.position = positionOf(h);
            h.since = clock();
        };
        rebase(mainHead_);
        for (OneShot& s : oneShots_) rebase(s.head);
    }
    pitch_ = pitch;
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    if (bind()) {
        // A stream loops by itself (see startStream).
        if (main_ && !stream_) alSourcei(main_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    } else if (loop_ && clip_ && clip_->length() > 0.f) {
        // The lap under way plays to its end.
        const double at = std::fmod(positionOf(mainHead_), static_cast<double>(clip_->length()));
        mainHead_.position = at;
        mainHead_.since = clock();
    }
    loop_ = loop;
}

void AudioSource::play() {
    const bool live = bind();
    if (paused_) {
        paused_ = false;
        bool resumedClip = false;
        if (live) {
            const ALint state = stateOf(main_);
            // A clip still fading out counts as paused although OpenAL is playing it, so play()
            // turns the fade around instead of starting over.
            resumedClip = state == AL_PAUSED || (pausing_ && state == AL_PLAYING);
            if (fadeTime_ > 0.f && resumedClip) {
                // Back in from where the fade out got to.
                if (state == AL_PAUSED) {
                    fade_ = 0.f;
                    alSourcef(main_, AL_GAIN, 0.f);
                }
                pausing_ = holdNext_ = false;
                fadeTarget_ = 1.f;
                lastService_ = clock();
                setWatched(true);
            }
            if (state == AL_PAUSED) alSourcePlay(main_);
            for (const OneShot& s : oneShots_) {
                if (stateOf(s.id) == AL_PAUSED) alSourcePlay(s.id);
            }
        } else {
            resumedClip = mainHead_.held;
            if (resumedClip) runPlayhead(mainHead_);
            for (OneShot& s : oneShots_) {
                if (s.head.held) runPlayhead(s.head);
            }
        }
        // If only one-shots were held, they have resumed, and the clip goes on to start from its
        // beginning.
        if (resumedClip) return;
    }
    if (!clip_) return;
    if (live) {
        if (!ensureMain()) return;
        pausing_ = holdNext_ = false;
        fade_ = fadeTarget_ = 1.f;
        alSourcef(main_, AL_GAIN, volume_);
        if (clip_->streamed()) {
            startStream();
            return;
        }
        if (attached_ != clip_) {
            attach(main_, device()->buffer(*clip_));
            attached_ = clip_;
        }
        // Playing a paused source would resume it; the stop sends it back to the start.
        alSourceStop(main_);
        alSourcePlay(main_);
    } else {
        mainHead_ = {};
        runPlayhead(mainHead_);
    }
}

void AudioSource::pause() {
    // With nothing sounding, paused_ stays false, so the next play() is a plain start.
    if (!isPlaying()) return;
    if (bind()) {
        if (stateOf(main_) == AL_PLAYING) {
            if (fadeTime_ > 0.f) {
                // The source keeps playing while the fade runs; service() pauses it once silence
                // has been mixed. Until then isPlaying() no longer counts the clip.
                pausing_ = true;
                fadeTarget_ = 0.f;
                lastService_ = clock();
                setWatched(true);
            } else {
                alSourcePause(main_);
            }
        }
        for (const OneShot& s : oneShots_) {
            if (stateOf(s.id) == AL_PLAYING) alSourcePause(s.id);
        }
    } else {
        // Only what is still sounding holds; play() resumes just that.
        auto hold = [&](Playhead& h, const AudioClip* clip, bool loops) {
            if (!runningOnClock(h, clip, loops)) return;
            holdPlayhead(h);
        };
        hold(mainHead_, clip_.get(), loop_);
        for (OneShot& s : oneShots_) hold(s.head, s.clip.get(), false);
    }
    paused_ = true;
}

void AudioSource::stop() {
    paused_ = false;
    if (bind()) {
        if (main_) alSourceStop(main_);
        streaming_ = false;
        pausing_ = holdNext_ = false;
        // Puts back the gain that an interrupted fade had lowered, so the next sound does not
        // start quiet.
        fade_ = fadeTarget_ = 1.f;
        applyGains();
        for (const OneShot& s : oneShots_) alSourceStop(s.id);
    } else {
        mainHead_ = {};
        for (OneShot& s : oneShots_) s.head = {};
    }
}

bool AudioSource::isPlaying() const {
    if (bind()) {
        if (stateOf(main_) == AL_PLAYING && !pausing_) return true;
    } else if (runningOnClock(mainHead_, clip_.get(), loop_)) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return oneShotPlaying(s); });
}

// Looks for a finished slot, then adds one up to kMaxOneShots, then takes the one with the lowest
// serial. Paused slots are not free, since play() must be able to resume them, but they can still
// be replaced as the oldest. The pointer is into oneShots_ and holds until that vector changes.
// Null means OpenAL gave no source and there was none to take over.
AudioSource::OneShot* AudioSource::freeOneShot(bool live) {
    for (OneShot& s : oneShots_) {
        if (!oneShotPlaying(s) && !oneShotPaused(s)) return &s;
    }
    if (static_cast<int>(oneShots_.size()) < kMaxOneShots) {
        OneShot s;
        if (live) s.id = makeSource(volume_, pitch_, false);
        if (!live || s.id) return &oneShots_.emplace_back(std::move(s));
    }
    if (oneShots_.empty()) return nullptr;
    // All busy (or OpenAL has no more sources): the oldest gives way.
    return &*std::min_element(
        oneShots_.begin(), oneShots_.end(),
        [](const OneShot& a, const OneShot& b) { return a.serial < b.serial; });
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (clip->streamed()) {
        Log::warning("\"" + clip->name() + "\" is streamed: not played as a one-shot");
        return;
    }
    const bool live = bind();
    OneShot* s = freeOneShot(live);
    if (!s) return;
    s->scale = std::max(0.f, volumeScale);
    s->serial = ++serial_;
    if (live) {
        // The slot keeps its old clip until the new buffer is attached, so the old buffer's clip
        // stays alive while the source uses it. The same clip again needs no attach.
        if (s->clip != clip) attach(s->id, device()->buffer(*clip));
        s->clip = std::move(clip);
        alSourcef(s->id, AL_GAIN, volume_ * s->scale);
        alSourcef(s->id, AL_PITCH, pitch_);
        alSourceStop(s->id);
        alSourcePlay(s->id);
    } else {
        s->clip = std::move(clip);
        s->head = {};
        runPlayhead(s->head);
    }
}

// Runs on removal and again on destruction; the second run finds the handles cleared and has
// nothing to delete. The source can be played again afterwards, as ensureMain() makes a new OpenAL
// source.
void AudioSource::release() {
    setWatched(false);
    if (device_ && device_->live() && device_->bind()) {
        if (main_) {
            alSourceStop(main_);
            alDeleteSources(1, &main_);
        }
        // Comes after main_ is deleted, because OpenAL refuses to delete a buffer that a source
        // still holds.
        if (!streamBuffers_.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
        }
        for (const OneShot& s : oneShots_) {
            alSourceStop(s.id);
            alDeleteSources(1, &s.id);
        }
    }
    main_ = 0;
    streamBuffers_.clear();
    stream_.reset();
    streaming_ = pausing_ = holdNext_ = false;
    fade_ = fadeTarget_ = 1.f;
    attached_.reset();
    oneShots_.clear();
    mainHead_ = {};
    paused_ = false;
}

}  // namespace engine
