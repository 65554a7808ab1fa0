#include "tools/soundgen/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/soundgen/Analysis.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

struct Bar {
    int bass;                // root, MIDI note
    std::array<int, 4> pad;  // one note per pad voice
    std::array<int, 5> arp;  // chord tones, low to high
};

// Dm9, Bbmaj9, Gm11, Fmaj9, Ebmaj7 (a dreamy borrowed chord), A7sus4 and A7; then the answer:
// Gm9, Bbmaj9, Fmaj9, Cadd9, Ebmaj7, and A7sus4 with A7 leading home.
constexpr std::array<Bar, kMusicBars> kBars = {{
    {38, {53, 57, 60, 64}, {62, 65, 69, 72, 76}}, {38, {53, 57, 60, 64}, {62, 65, 69, 72, 76}},
    {34, {53, 57, 60, 62}, {65, 69, 70, 72, 74}}, {34, {53, 57, 60, 62}, {65, 69, 70, 72, 74}},
    {43, {53, 58, 60, 62}, {62, 65, 67, 70, 72}}, {43, {53, 58, 60, 62}, {62, 65, 67, 70, 72}},
    {41, {52, 55, 57, 60}, {64, 65, 67, 69, 72}}, {41, {52, 55, 57, 60}, {64, 65, 67, 69, 72}},
    {39, {51, 55, 58, 62}, {63, 67, 69, 70, 74}}, {39, {51, 55, 58, 62}, {63, 67, 69, 70, 74}},
    {45, {52, 55, 57, 62}, {62, 64, 67, 69, 74}}, {45, {52, 55, 57, 61}, {61, 64, 67, 69, 73}},
    {43, {53, 57, 58, 62}, {62, 65, 67, 69, 74}}, {43, {53, 57, 58, 62}, {62, 65, 67, 69, 74}},
    {34, {53, 57, 60, 62}, {65, 69, 70, 72, 74}}, {34, {53, 57, 60, 62}, {65, 69, 70, 72, 74}},
    {41, {52, 55, 57, 60}, {64, 65, 67, 69, 72}}, {41, {52, 55, 57, 60}, {64, 65, 67, 69, 72}},
    {36, {52, 55, 60, 62}, {60, 62, 64, 67, 72}}, {36, {52, 55, 60, 62}, {60, 62, 64, 67, 72}},
    {39, {51, 55, 58, 62}, {63, 67, 69, 70, 74}}, {39, {51, 55, 58, 62}, {63, 67, 69, 70, 74}},
    {45, {52, 55, 57, 62}, {62, 64, 67, 69, 74}}, {45, {52, 55, 57, 61}, {61, 64, 67, 69, 73}},
}};

// Eighth notes over the chord tones, wandering up and back, the downbeats a little stronger.
constexpr std::array<int, 8> kArpPattern = {0, 2, 1, 3, 2, 4, 3, 1};
constexpr std::array<double, 8> kArpAccent = {1.0, 0.6, 0.8, 0.6, 0.9, 0.6, 0.8, 0.65};

// A high bell every other bar, on its third beat.
constexpr std::array<int, kMusicBars / 2> kStars = {81, 77, 79, 76, 81, 76, 79, 77, 76, 79, 81, 76};

// The lead's phrase over two bars: start beat, length in beats, chord tone (index into the
// arpeggio, an octave up when 5 or more).
struct LeadNote {
    double beat, length;
    int tone;
};
constexpr std::array<LeadNote, 7> kPhraseA = {{{0.0, 1.5, 2},
                                               {1.5, 0.5, 3},
                                               {2.0, 1.0, 4},
                                               {3.0, 1.0, 3},
                                               {4.0, 2.5, 2},
                                               {6.5, 0.5, 1},
                                               {7.0, 1.0, 2}}};
constexpr std::array<LeadNote, 7> kPhraseB = {{{0.0, 1.0, 4},
                                               {1.0, 1.0, 5},
                                               {2.0, 1.5, 4},
                                               {3.5, 0.5, 3},
                                               {4.0, 2.0, 2},
                                               {6.0, 1.0, 3},
                                               {7.0, 1.0, 1}}};

constexpr double kBeat = static_cast<double>(kBeatFrames) / kRate;  // seconds
constexpr double kLoopSeconds = static_cast<double>(kMusicFrames) / kRate;

struct Buses {
    explicit Buses(long frames)
        : pad(static_cast<size_t>(2 * frames)),
          arp(static_cast<size_t>(2 * frames)),
          stars(static_cast<size_t>(2 * frames)),
          hats(static_cast<size_t>(2 * frames)),
          lead(static_cast<size_t>(2 * frames)),
          low(static_cast<size_t>(frames)),
          clap(static_cast<size_t>(frames)),
          drive(static_cast<size_t>(frames)) {}
    std::vector<float> pad, arp, stars, hats, lead;
    std::vector<float> low, clap, drive;  // mono: bass and kick; clap; pulse bass and kicks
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

// Round bass: a sine with its upper harmonics, so small speakers still carry the line.
void bassNote(std::vector<float>& bus, const Window& w, double start, double length, int note,
              double level) {
    const double hz = midiHz(note);
    const long first = frameAt(start);
    const long last = std::min(w.to, frameAt(start + length + 0.15));
    if (last <= w.from) return;
    Phase phase;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double p = phase.advance(hz);
        const double wave =
            sine(p) + 0.45 * sine(2.0 * p) + 0.3 * sine(3.0 * p) + 0.18 * sine(4.0 * p);
        const double env =
            envelope(t, 0.01, length - 0.01, 0.15) * (0.75 + 0.25 * std::exp(-t / 0.2));
        bus[static_cast<size_t>(f)] += static_cast<float>(wave * env * level);
    }
}

// A soft heartbeat of a kick: a short sine falling from 80 Hz to 45 Hz, with a click of
// attack that small speakers can hear.
void kick(std::vector<float>& bus, const Window& w, double start, double level) {
    const long first = frameAt(start);
    const long last = std::min(w.to, first + frameAt(0.5));
    if (last <= w.from) return;
    Phase phase, knock;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double hz = 45.0 + 35.0 * std::exp(-t / 0.04);
        const double body = sine(phase.advance(hz)) * decay(t, 0.003, 0.11);
        const double click = sine(knock.advance(900.0)) * decay(t, 0.0005, 0.008) * 0.25;
        bus[static_cast<size_t>(f)] += static_cast<float>((body + click) * level);
    }
}

// A closed hat: bright noise, very short; drawn by position so that it repeats exactly.
void hat(std::vector<float>& bus, const Window& w, double start, double level, double pan) {
    const long first = frameAt(start);
    const long last = std::min(w.to, first + frameAt(0.09));
    if (last <= w.from) return;
    Svf tone;
    double gl, gr;
    panGains(pan, gl, gr);
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double n = hashNoise(static_cast<std::uint32_t>(f % kMusicFrames), 7u);
        const double s = tone.high(n, 7000.0, 0.8) * decay(t, 0.001, 0.018) * level;
        addStereo(bus, f, s * gl, s * gr);
    }
}

// A soft clap: a band of noise around 1.3 kHz in three quick bursts.
void clap(std::vector<float>& bus, const Window& w, double start, double level) {
    const long first = frameAt(start);
    const long last = std::min(w.to, first + frameAt(0.3));
    if (last <= w.from) return;
    Svf band;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double n = hashNoise(static_cast<std::uint32_t>(f % kMusicFrames), 11u);
        const double env =
            decay(t, 0.001, 0.006) + decay(t - 0.011, 0.001, 0.007) + decay(t - 0.023, 0.001, 0.06);
        bus[static_cast<size_t>(f)] += static_cast<float>(band.band(n, 1300.0, 1.2) * env * level);
    }
}

// The lead: a soft square-and-triangle voice with a late vibrato, singing in the middle of
// the range where phone speakers are best.
void leadNote(Buses& b, const Window& w, double start, double length, int note) {
    const double hz = midiHz(note);
    const long first = frameAt(start);
    const long last = std::min(w.to, frameAt(start + length + 0.35));
    if (last <= w.from) return;
    Phase phase, vibrato;
    OnePole soft;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double depth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4));
        const double fhz = hz * (1.0 + depth * sine(vibrato.advance(5.2)));
        const double p = phase.advance(fhz);
        const double wave = 0.55 * triangle(p) + 0.3 * square(p, fhz);
        const double env = envelope(t, 0.03, length - 0.03, 0.35);
        const double s = soft.process(wave, 2600.0) * env * 0.16;
        addStereo(b.lead, f, s * 0.95, s * 0.95);
    }
}

// The pulsing bass of the climb: eighth notes an octave above the root, plucked.
void pulse(std::vector<float>& bus, const Window& w, double start, int note) {
    const double hz = midiHz(note);
    const long first = frameAt(start);
    const long last = std::min(w.to, first + frameAt(0.3));
    if (last <= w.from) return;
    Phase phase;
    Svf tone;
    for (long f = first; f < last; ++f) {
        const double t = static_cast<double>(f - first) / kRate;
        const double cut = 500.0 + 1600.0 * std::exp(-t / 0.05);
        const double s = tone.low(saw(phase.advance(hz), hz), cut, 1.1) * decay(t, 0.002, 0.09);
        bus[static_cast<size_t>(f)] += static_cast<float>(s * 0.2);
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
        constexpr double kBass = 0.13;
        if (bar % 2 == 0) {
            bassNote(b.low, w, at, 1.4 * kBeat, root, kBass);
            bassNote(b.low, w, at + 1.5 * kBeat, 0.4 * kBeat, root, kBass);
            bassNote(b.low, w, at + 2.5 * kBeat, 1.4 * kBeat, root + 7, kBass);
        } else {
            bassNote(b.low, w, at, 1.9 * kBeat, root, kBass);
            bassNote(b.low, w, at + 2.0 * kBeat, 0.9 * kBeat, root + 12, kBass);
            bassNote(b.low, w, at + 3.0 * kBeat, 0.9 * kBeat, root + 7, kBass);
        }
        kick(b.low, w, at, 0.22);
        kick(b.low, w, at + 2.0 * kBeat, 0.22);
        if (bar % 2 == 1) {
            bellNote(b.stars, w, at + 2.0 * kBeat, kStars[bar / 2], 0.25, 0.5 - 0.08 * (bar / 2),
                     0.9);
        }

        // The drive.
        for (int i = 0; i < 8; ++i) {
            const double pan = i % 2 ? 0.35 : -0.35;
            bellNote(b.arp, w, at + i * 0.5 * kBeat, chord.arp[kArpPattern[i]],
                     0.27 * kArpAccent[i], pan, 0.32);
            hat(b.hats, w, at + i * 0.5 * kBeat, i % 2 ? 0.5 : 0.3, i % 2 ? 0.3 : -0.2);
        }
        clap(b.clap, w, at + kBeat, 0.5);
        clap(b.clap, w, at + 3.0 * kBeat, 0.5);

        // The climb: the phrase over each pair of bars, the answer in the second half.
        if (bar % 2 == 0) {
            const auto& phrase = (bar / 2) % 2 == 0 ? kPhraseA : kPhraseB;
            for (const LeadNote& n : phrase) {
                const int tone = chord.arp[static_cast<size_t>(n.tone % 5)] + 12 * (n.tone / 5);
                leadNote(b, w, at + n.beat * kBeat, n.length * kBeat - 0.02, tone);
            }
        }
        for (int i = 0; i < 8; ++i) pulse(b.drive, w, at + i * 0.5 * kBeat, root + 12);
        kick(b.drive, w, at + kBeat, 0.22);
        kick(b.drive, w, at + 3.0 * kBeat, 0.22);
    }
}

// The room and the top-end roll-off, one of each per layer, so that the layers add up to the
// whole piece.
struct Finish {
    Reverb room{0.86, 0.35};
    OnePole topL, topR;
    void run(double l, double r, double sendL, double sendR, float& outL, float& outR) {
        float rl, rr;
        room.process(static_cast<float>(sendL), static_cast<float>(sendR), rl, rr);
        outL = static_cast<float>(topL.process(l + 0.9 * rl, 9000.0));
        outR = static_cast<float>(topR.process(r + 0.9 * rr, 9000.0));
    }
};

}  // namespace

MusicLayers music(int passes) {
    const long frames = kMusicFrames * passes;
    // Six seconds before the kept pass are plenty for the room and the echoes to fill (they
    // fall by 60 dB in four).
    const Window w{std::max(0L, frames - kMusicFrames - 6L * kRate), frames};
    Buses b(frames);
    for (int p = 0; p < passes; ++p) arrange(b, w, p * kLoopSeconds);

    MusicLayers mix;
    for (auto& m : mix) m.assign(static_cast<size_t>(2 * frames), 0.f);
    Svf padL, padR, windL, windR, clapTone;
    OnePole arpL, arpR, lowTone, driveTone;
    Delay echoL(3 * kBeatFrames / 4), echoR(3 * kBeatFrames / 4);  // dotted eighth
    Delay leadEchoL(kBeatFrames / 2), leadEchoR(3 * kBeatFrames / 4);
    Finish finish[kMusicLayers];
    double sweep = 0.0, breeze = 0.0;
    for (long f = w.from; f < frames; ++f) {
        if (f % 32 == 0) {
            // Every slow movement turns a whole number of times per pass; they are smooth
            // enough to follow in steps of 32 frames.
            const double x = static_cast<double>(f % kMusicFrames) / kMusicFrames;
            sweep = sine(6.0 * x);
            breeze = sine(4.0 * x);
        }
        const auto L = static_cast<size_t>(2 * f), R = L + 1;
        const auto M = static_cast<size_t>(f);

        // The ground: pads opened up into the middle of the range, bass, stars and wind.
        const double padCut = 1900.0 + 600.0 * sweep;
        const double pl = padL.low(b.pad[L], padCut, 0.9);
        const double pr = padR.low(b.pad[R], padCut, 0.9);
        const double low = std::tanh(1.2 * lowTone.process(b.low[M], 1400.0));
        const double windLevel = 0.04 * (1.2 + breeze);
        const double windCut = 650.0 + 250.0 * breeze;
        // The wind's noise is drawn by position in the pass, so every pass blows the same.
        const auto at = static_cast<std::uint32_t>(f % kMusicFrames);
        const double wl = windL.band(hashNoise(at, 1u), windCut, 1.5) * windLevel;
        const double wr = windR.band(hashNoise(at, 2u), windCut * 1.1, 1.5) * windLevel;
        finish[0].run(pl + 0.6 * b.stars[L] + low + wl, pr + 0.6 * b.stars[R] + low + wr,
                      0.6 * pl + b.stars[L] + 0.05 * low, 0.6 * pr + b.stars[R] + 0.05 * low,
                      mix[0][L], mix[0][R]);

        // The drive: arpeggio echoes bouncing between the sides, hats and clap.
        const double al = arpL.process(b.arp[L], 3500.0);
        const double ar = arpR.process(b.arp[R], 3500.0);
        const double el = echoL.read(), er = echoR.read();
        echoL.write(static_cast<float>(al + 0.38 * er));
        echoR.write(static_cast<float>(ar + 0.38 * el));
        const double arpOutL = al + 0.32 * el, arpOutR = ar + 0.32 * er;
        const double c = clapTone.high(b.clap[M], 400.0);
        finish[1].run(arpOutL + b.hats[L] + 0.8 * c, arpOutR + b.hats[R] + 0.8 * c,
                      0.7 * arpOutL + 0.4 * c, 0.7 * arpOutR + 0.4 * c, mix[1][L], mix[1][R]);

        // The climb: the lead with a short echo, the pulse and the extra kicks.
        const double ll = b.lead[L], lr = b.lead[R];
        const double dl = leadEchoL.read(), dr = leadEchoR.read();
        leadEchoL.write(static_cast<float>(ll + 0.3 * dr));
        leadEchoR.write(static_cast<float>(lr + 0.3 * dl));
        const double drive = std::tanh(1.1 * driveTone.process(b.drive[M], 2500.0));
        finish[2].run(ll + 0.25 * dl + drive, lr + 0.25 * dr + drive, 0.5 * ll, 0.5 * lr, mix[2][L],
                      mix[2][R]);
    }
    MusicLayers loops;
    std::vector<float> all(static_cast<size_t>(2 * kMusicFrames), 0.f);
    for (int l = 0; l < kMusicLayers; ++l) {
        loops[l].assign(mix[l].end() - 2 * kMusicFrames, mix[l].end());
        for (size_t i = 0; i < all.size(); ++i) all[i] += loops[l][i];
    }
    const auto gain = static_cast<float>(dbGain(kMusicLoudness - integratedLoudness(all)));
    for (auto& loop : loops) {
        for (float& v : loop) v *= gain;
    }
    return loops;
}

}  // namespace soundgen
