#include "tools/soundgen/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

struct Bar {
    int bass;                // root, MIDI note
    std::array<int, 4> pad;  // one note per pad voice
    std::array<int, 5> arp;  // chord tones, low to high
};

// Dm9, Bbmaj9, Gm11, Fmaj9, Ebmaj7 (a dreamy borrowed chord), A7sus4 and A7 leading home.
constexpr std::array<Bar, kMusicBars> kBars = {{
    {38, {53, 57, 60, 64}, {62, 65, 69, 72, 76}},
    {38, {53, 57, 60, 64}, {62, 65, 69, 72, 76}},
    {34, {53, 57, 60, 62}, {65, 69, 70, 72, 74}},
    {34, {53, 57, 60, 62}, {65, 69, 70, 72, 74}},
    {43, {53, 58, 60, 62}, {62, 65, 67, 70, 72}},
    {43, {53, 58, 60, 62}, {62, 65, 67, 70, 72}},
    {41, {52, 55, 57, 60}, {64, 65, 67, 69, 72}},
    {41, {52, 55, 57, 60}, {64, 65, 67, 69, 72}},
    {39, {51, 55, 58, 62}, {63, 67, 69, 70, 74}},
    {39, {51, 55, 58, 62}, {63, 67, 69, 70, 74}},
    {45, {52, 55, 57, 62}, {62, 64, 67, 69, 74}},
    {45, {52, 55, 57, 61}, {61, 64, 67, 69, 73}},
}};

// Eighth notes over the chord tones, wandering up and back, the downbeats a little stronger.
constexpr std::array<int, 8> kArpPattern = {0, 2, 1, 3, 2, 4, 3, 1};
constexpr std::array<double, 8> kArpAccent = {1.0, 0.6, 0.8, 0.6, 0.9, 0.6, 0.8, 0.65};

// A high bell every other bar, on its third beat.
constexpr std::array<int, kMusicBars / 2> kStars = {81, 77, 79, 76, 81, 76};

constexpr double kBeat = static_cast<double>(kBeatFrames) / kRate;  // seconds
constexpr double kLoopSeconds = static_cast<double>(kMusicFrames) / kRate;

struct Buses {
    explicit Buses(long frames)
        : pad(static_cast<size_t>(2 * frames)),
          arp(static_cast<size_t>(2 * frames)),
          low(static_cast<size_t>(frames)),
          stars(static_cast<size_t>(2 * frames)) {}
    std::vector<float> pad, arp, low, stars;  // low: bass and kick, mono
};

long frameAt(double seconds) {
    return std::lround(seconds * kRate);
}

// The frames being rendered. A note that has died away before `from` is skipped: only the
// tails of the earlier passes matter, not the passes themselves.
struct Window {
    long from, to;
};

// Three slightly detuned saws spread across the field; the bus filter makes them soft.
void padNote(Buses& b, const Window& w, double start, double length, int note) {
    constexpr double kAttack = 1.0, kRelease = 1.8, kLevel = 0.09;
    constexpr double kDetune[] = {-8.0, 0.0, 8.0};  // cents
    constexpr double kPan[] = {-0.6, 0.0, 0.6};
    const long first = frameAt(start);
    const long last = std::min(w.to, frameAt(start + length + kRelease));
    if (last <= w.from) return;
    for (int v = 0; v < 3; ++v) {
        const double hz = midiHz(note + kDetune[v] / 100.0);
        Phase phase{v / 3.0};
        double gl, gr;
        panGains(kPan[v], gl, gr);
        for (long f = first; f < last; ++f) {
            const double t = static_cast<double>(f - first) / kRate;
            const double env = envelope(t, kAttack, length - kAttack, kRelease);
            const double s = saw(phase.advance(hz), hz) * env * kLevel;
            addStereo(b.pad, f, s * gl, s * gr);
        }
    }
}

// A soft FM bell: the modulator an octave up, its depth dying away faster than the note.
void bellNote(std::vector<float>& bus, const Window& w, double start, int note, double level,
              double pan, double tau) {
    const double hz = midiHz(note);
    const long first = frameAt(start);
    const long last = std::min(w.to, first + frameAt(tau * 6.0));
    if (last <= w.from) return;
    Phase carrier, modulator;
    double gl, gr;
    panGains(pan, gl, gr);
    // The two decays run as per-sample factors: exp() per sample would dominate the render.
    const double noteFall = std::exp(-1.0 / (tau * kRate));
    const double depthFall = std::exp(-1.0 / (0.12 * kRate));
    double amp = level, depth = 1.1 / kTwoPi;  // modulation depth, in cycles
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double rise = t < 0.004 ? t / 0.004 : 1.0;
        const double m = sine(modulator.advance(2.0 * hz));
        const double s = sine(carrier.advance(hz) + depth * m) * rise * amp;
        amp *= noteFall;
        depth *= depthFall;
        addStereo(bus, f, s * gl, s * gr);
    }
}

// Round bass: a sine with a little of its second and third harmonics, so small speakers
// still carry the line.
void bassNote(Buses& b, const Window& w, double start, double length, int note) {
    const double hz = midiHz(note);
    const long first = frameAt(start);
    const long last = std::min(w.to, frameAt(start + length + 0.15));
    if (last <= w.from) return;
    Phase phase;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double p = phase.advance(hz);
        const double wave = sine(p) + 0.3 * sine(2.0 * p) + 0.1 * sine(3.0 * p);
        const double env =
            envelope(t, 0.01, length - 0.01, 0.15) * (0.75 + 0.25 * std::exp(-t / 0.2));
        b.low[static_cast<size_t>(f)] += static_cast<float>(wave * env * 0.22);
    }
}

// A soft heartbeat of a kick: a short sine falling from 80 Hz to 45 Hz.
void kick(Buses& b, const Window& w, double start) {
    const long first = frameAt(start);
    const long last = std::min(w.to, first + frameAt(0.5));
    if (last <= w.from) return;
    Phase phase;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double hz = 45.0 + 35.0 * std::exp(-t / 0.04);
        b.low[static_cast<size_t>(f)] +=
            static_cast<float>(sine(phase.advance(hz)) * decay(t, 0.003, 0.11) * 0.35);
    }
}

void arrange(Buses& b, const Window& w, double offset) {
    // Pads: a voice holds its note while the next bar keeps it, so common tones ring on.
    for (int v = 0; v < 4; ++v) {
        int bar = 0;
        while (bar < kMusicBars) {
            int end = bar + 1;
            while (end < kMusicBars && kBars[end].pad[v] == kBars[bar].pad[v]) ++end;
            padNote(b, w, offset + bar * 4 * kBeat, (end - bar) * 4 * kBeat, kBars[bar].pad[v]);
            bar = end;
        }
    }
    for (int bar = 0; bar < kMusicBars; ++bar) {
        const double at = offset + bar * 4 * kBeat;
        const Bar& chord = kBars[bar];
        const int root = chord.bass;
        // Bass: root, a push before the middle, then the fifth; the second bar of each chord
        // climbs to the octave instead.
        if (bar % 2 == 0) {
            bassNote(b, w, at, 1.4 * kBeat, root);
            bassNote(b, w, at + 1.5 * kBeat, 0.4 * kBeat, root);
            bassNote(b, w, at + 2.5 * kBeat, 1.4 * kBeat, root + 7);
        } else {
            bassNote(b, w, at, 1.9 * kBeat, root);
            bassNote(b, w, at + 2.0 * kBeat, 0.9 * kBeat, root + 12);
            bassNote(b, w, at + 3.0 * kBeat, 0.9 * kBeat, root + 7);
        }
        kick(b, w, at);
        kick(b, w, at + 2.0 * kBeat);
        for (int i = 0; i < 8; ++i) {
            const double pan = i % 2 ? 0.35 : -0.35;
            bellNote(b.arp, w, at + i * 0.5 * kBeat, chord.arp[kArpPattern[i]],
                     0.32 * kArpAccent[i], pan, 0.32);
        }
        if (bar % 2 == 1) {
            bellNote(b.stars, w, at + 2.0 * kBeat, kStars[bar / 2], 0.25, 0.5 - 0.2 * bar / 6, 0.9);
        }
    }
}

}  // namespace

std::vector<float> music(int passes) {
    const long frames = kMusicFrames * passes;
    // Six seconds before the kept pass are plenty for the room and the echoes to fill (they
    // fall by 60 dB in four).
    const Window w{std::max(0L, frames - kMusicFrames - 6L * kRate), frames};
    Buses b(frames);
    for (int p = 0; p < passes; ++p) arrange(b, w, p * kLoopSeconds);

    std::vector<float> mix(static_cast<size_t>(2 * frames));
    Svf padL, padR, windL, windR;
    OnePole arpL, arpR, lowTone, topL, topR;
    Delay echoL(3 * kBeatFrames / 4), echoR(3 * kBeatFrames / 4);  // dotted eighth
    Reverb room(0.86, 0.35);
    double sweep = 0.0, breeze = 0.0;
    for (long f = w.from; f < frames; ++f) {
        if (f % 32 == 0) {
            // Every slow movement turns a whole number of times per pass; they are smooth
            // enough to follow in steps of 32 frames.
            const double x = static_cast<double>(f % kMusicFrames) / kMusicFrames;
            sweep = sine(3.0 * x);
            breeze = sine(2.0 * x);
        }
        const auto L = static_cast<size_t>(2 * f), R = L + 1;

        const double padCut = 1100.0 + 450.0 * sweep;
        const double pl = padL.low(b.pad[L], padCut, 0.9);
        const double pr = padR.low(b.pad[R], padCut, 0.9);

        // Arpeggio echoes bounce between the sides.
        const double al = arpL.process(b.arp[L], 3500.0);
        const double ar = arpR.process(b.arp[R], 3500.0);
        const double el = echoL.read(), er = echoR.read();
        echoL.write(static_cast<float>(al + 0.38 * er));
        echoR.write(static_cast<float>(ar + 0.38 * el));
        const double arpOutL = al + 0.32 * el, arpOutR = ar + 0.32 * er;

        const double low = std::tanh(1.2 * lowTone.process(b.low[static_cast<size_t>(f)], 900.0));

        const double windLevel = 0.04 * (1.2 + breeze);
        const double windCut = 450.0 + 180.0 * breeze;
        // The wind's noise is drawn by position in the pass, so every pass blows the same.
        const auto at = static_cast<std::uint32_t>(f % kMusicFrames);
        const double wl = windL.band(hashNoise(at, 1u), windCut, 1.5) * windLevel;
        const double wr = windR.band(hashNoise(at, 2u), windCut * 1.1, 1.5) * windLevel;

        float rl, rr;
        room.process(static_cast<float>(0.6 * pl + 0.7 * arpOutL + b.stars[L] + 0.05 * low),
                     static_cast<float>(0.6 * pr + 0.7 * arpOutR + b.stars[R] + 0.05 * low), rl,
                     rr);

        const double outL = pl + arpOutL + 0.6 * b.stars[L] + low + wl + 0.9 * rl;
        const double outR = pr + arpOutR + 0.6 * b.stars[R] + low + wr + 0.9 * rr;
        // Nothing harsh up top.
        mix[L] = static_cast<float>(topL.process(outL, 9000.0));
        mix[R] = static_cast<float>(topR.process(outR, 9000.0));
    }
    std::vector<float> loop(mix.end() - 2 * kMusicFrames, mix.end());
    normalize(loop, 0.4);
    return loop;
}

}  // namespace soundgen
