/*
 * Opens an OpenAL device with its context, keeps the uploaded sound buffers and moves audio time
 * forward. Both factories return an object only once its context is current, and close what they
 * opened when a step fails. advance() services the sources; in loopback mode it also pulls the mix
 * out of OpenAL in pieces and hands it to the WAV writer, which is dropped at its first failure
 * while the mixing goes on. buffer() shares one OpenAL buffer among clips with the same sample
 * store.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr long kRenderChunk = 4096;  // frames mixed per call

// Copies the address byte by byte, since a cast from void* to a function pointer is not guaranteed
// by C++. A name OpenAL does not know gives null, which openLoopback() checks for.
template <class Fn>
Fn alcFunction(const char* name) {
    void* address = alcGetProcAddress(nullptr, name);
    Fn fn = nullptr;
    static_assert(sizeof(fn) == sizeof(address));
    std::memcpy(&fn, &address, sizeof(fn));
    return fn;
}

std::string alcErrorText(ALCdevice* device) {
    const ALCenum err = alcGetError(device);
    const ALCchar* text = alcGetString(device, err);
    return text ? text : "unknown error";
}
// Without an output device the libraries under OpenAL (ALSA above all) print ten lines on
// stderr at every launch; our own warning says it in one. Whoever asks OpenAL for its log
// (ALSOFT_LOGLEVEL) hears everything.
class QuietStderr {
public:
    // saved_ stays -1 when nothing was redirected, and the destructor then leaves stderr alone.
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        // Text already buffered must reach the real stderr before the descriptor is switched.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || sink < 0 || dup2(sink, STDERR_FILENO) < 0) {
            if (sink >= 0) close(sink);
            if (saved_ >= 0) close(saved_);
            saved_ = -1;
            return;
        }
        close(sink);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        // Sends what was buffered meanwhile to the sink; flushed after dup2, it would show up
        // after all.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openSystem(const std::string& outputName,
                                                       std::string& error) {
    ALCdevice* device = nullptr;
    {
        // The redirection holds for the whole process, so this scope keeps it to the one call.
        QuietStderr quiet;
        device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    }
    if (!device) {
        error = outputName.empty() ? "no audio output device"
                                   : "no audio output device named \"" + outputName + "\"";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The error text is read while the device is still open, before the cleanup below.
        error = "cannot create an audio context: " + alcErrorText(device);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, false));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(const std::string& wavPath,
                                                         std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto openLoopbackDevice = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    auto formatSupported =
        alcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    auto render = alcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    if (!openLoopbackDevice || !formatSupported || !render) {
        error = "OpenAL loopback functions missing";
        return nullptr;
    }
    ALCdevice* device = openLoopbackDevice(nullptr);
    if (!device) {
        error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    if (!formatSupported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        error = "OpenAL loopback cannot mix 48000 Hz stereo 16-bit";
        alcCloseDevice(device);
        return nullptr;
    }
    // HRTF off: the mix must not depend on the machine's configuration.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "cannot create a loopback audio context: " + alcErrorText(device);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> out(new OpenAlDevice(device, context, true));
    out->render_ = render;
    // Two samples per stereo frame: 4096 frames take 8192 values, the most advance() renders in
    // one call.
    out->mixBuffer_.resize(kRenderChunk * 2);
    if (!wavPath.empty()) {
        out->wav_ = std::make_unique<WavWriter>(wavPath, kLoopbackRate, 2);
        out->wavPath_ = wavPath;
        // A recording that cannot be opened costs only the recording; the device is still
        // returned.
        if (!out->wav_->isOpen()) {
            Log::warning("cannot write the audio to " + wavPath + ": " + out->wav_->error());
            out->wav_.reset();
        }
    }
    return out;
}

// Needs wav_ to be set. Resetting it makes advance() skip the writing from then on, so a failure
// is told once.
void OpenAlDevice::dropWav() {
    if (!wav_->close())
        Log::warning("the audio could not be written to " + wavPath_ + ": " + wav_->error());
    wav_.reset();
}

// The order matters: the buffers are deleted while their context is current, the context is
// released before it is destroyed, and the device it belongs to is closed last.
OpenAlDevice::~OpenAlDevice() {
    if (wav_) dropWav();
    bind();
    for (const Upload& u : uploads_) alDeleteBuffers(1, &u.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlDevice::bind() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    return true;
}

void OpenAlDevice::advance(float seconds) {
    // Written as a negation so that NaN is turned away too; `seconds <= 0.f` would let it through.
    if (!(seconds > 0.f)) return;
    clock_ += seconds;
    if (!loopback_) {
        serviceSources();
        return;
    }
    // The fraction is carried over, so rounding never adds up to drift. Steps of 1/256 s are 187.5
    // frames each: the first call mixes 187, the second 188.
    pendingFrames_ += static_cast<double>(seconds) * kLoopbackRate;
    long frames = static_cast<long>(std::floor(pendingFrames_));
    pendingFrames_ -= static_cast<double>(frames);
    while (frames > 0) {
        serviceSources();  // streams refilled before every piece they feed
        // 10000 frames are rendered as 4096, 4096 and 1808.
        const long n = std::min(frames, kRenderChunk);
        render_(device_, mixBuffer_.data(), static_cast<ALCsizei>(n));
        if (wav_) {
            wav_->append(mixBuffer_.data(), n);
            if (!wav_->isOpen()) dropWav();
        }
        framesMixed_ += n;
        frames -= n;
    }
}

void OpenAlDevice::dropExpiredUploads() {
    // A clip's samples expire only once no source holds the clip, so no source still has its
    // buffer attached.
    std::erase_if(uploads_, [](const Upload& u) {
        if (!u.samples.expired()) return false;
        // A failed upload is kept as buffer 0, which OpenAL ignores when asked to delete it.
        alDeleteBuffers(1, &u.buffer);
        return true;
    });
}

unsigned OpenAlDevice::buffer(const AudioClip& clip) {
    const auto& store = clip.sampleStore();
    // This must come before the search: a new store may lie at the address of a freed one, and its
    // key would then match the old store's buffer.
    dropExpiredUploads();
    for (const Upload& u : uploads_) {
        if (u.key == store.get()) return u.buffer;
    }
    // Clears any earlier error, so that the checks below see only the errors of these calls.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    // Unlike a failed upload below, this is not remembered, so the next request for the clip tries
    // again.
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, store->data(),
                 static_cast<ALsizei>(store->size() * sizeof(std::int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        // Remembered as buffer 0, so the clip stays silent on this device with one warning.
        alDeleteBuffers(1, &id);
        id = 0;
        Log::warning("cannot upload sound \"" + clip.name() + "\"");
    }
    uploads_.push_back({store, store.get(), id});
    return id;
}

}  // namespace engine
