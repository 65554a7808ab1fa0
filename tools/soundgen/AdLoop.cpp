/*
 * Synthesizes a two-bar loop whose end runs into its start without a seam. The instrument
 * functions add notes into two shared buses, and arrange places one pass of notes from a given
 * time. adLoop arranges the same pass twice back to back, runs both through the reverb and
 * filters, and keeps only the second, which already holds the tails of the first. Loudness is
 * measured and corrected last, on the kept pass alone.
 */
#include "tools/soundgen/AdLoop.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "tools/soundgen/Analysis.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

constexpr double kBeat = static_cast<double>(kAdLoopBeatFrames) / kRate;
constexpr int kPasses = 2;

// Fmaj9 then Bbmaj9 resolving through C: root and the arpeggio's tones, low to high.
struct Chord {
    int bass;
    std::array<int, 4> pad;
    std::array<int, 5> arp;
};
// One chord a bar: two bars of four beats at 24000 frames fill kAdLoopFrames exactly. A third
// chord would run on into the next pass unless the loop's frame count grew with it.
constexpr std::array<Chord, 2> kChords = {{
    {41, {57, 60, 64, 67}, {65, 69, 72, 76, 79}},
    {46, {57, 62, 65, 69}, {70, 74, 77, 81, 84}},
}};
// Sixteenth notes going up and down the chord, the beats a little stronger.
constexpr std::array<int, 16> kPattern = {0, 2, 4, 2, 1, 3, 4, 3, 0, 2, 4, 1, 3, 4, 2, 3};

// low holds one sample a frame and dry holds two, so low.size() is the frame count the instruments
// test before writing to either bus. Notes that would ring past the end are cut there.
struct Buses {
    explicit Buses(long frames)
        : dry(static_cast<size_t>(2 * frames), 0.f), low(static_cast<size_t>(frames), 0.f) {}
    std::vector<float> dry;  // stereo: marimba, pad, shaker
    std::vector<float> low;  // mono: bass and kick, kept out of the room
};

long frameAt(double seconds) {
    return std::lround(seconds * kRate);
}

// A wooden bar: the fundamental and its fourth partial, struck and ringing down.
void marimba(Buses& b, double at, int note, double level, double pan) {
    const double hz = midiHz(note);
    double gl, gr;
    panGains(pan, gl, gr);
    // Phases start afresh at each strike, so a note has the same waveform in both passes.
    Phase one, four;
    const long start = frameAt(at), frames = frameAt(0.6);
    for (long i = 0; i < frames && start + i < static_cast<long>(b.low.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The upper partial, at 3.93 times the fundamental, gets a much shorter decay (0.03
        // against 0.16), so the brightness belongs to the strike.
        const double v = sine(one.advance(hz)) * decay(t, 0.002, 0.16) +
                         0.25 * sine(four.advance(hz * 3.93)) * decay(t, 0.001, 0.03);
        addStereo(b.dry, start + i, v * level * gl, v * level * gr);
    }
}

// Two detuned triangles a voice, swelling over the bar.
void pad(Buses& b, double at, double length, const std::array<int, 4>& notes) {
    const long start = frameAt(at), frames = frameAt(length + 0.5);
    for (size_t v = 0; v < notes.size(); ++v) {
        const double hz = midiHz(notes[v]);
        Phase a, c;
        // The four voices sit evenly across the stereo field at -0.6, -0.2, 0.2 and 0.6.
        const double pan = (static_cast<double>(v) - 1.5) * 0.4;
        double gl, gr;
        panGains(pan, gl, gr);
        for (long i = 0; i < frames && start + i < static_cast<long>(b.low.size()); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double s = triangle(a.advance(hz * 1.003)) + triangle(c.advance(hz * 0.997));
            // The three times add up to length + 0.5, the span rendered, so the pad runs half a
            // second past its bar, under the next chord or into the next pass.
            const double env = envelope(t, 0.35, length - 0.35, 0.5);
            addStereo(b.dry, start + i, 0.05 * s * env * gl, 0.05 * s * env * gr);
        }
    }
}

void bass(Buses& b, double at, double length, int note) {
    const double hz = midiHz(note);
    Phase p;
    const long start = frameAt(at), frames = frameAt(length + 0.1);
    for (long i = 0; i < frames && start + i < static_cast<long>(b.low.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = sine(p.advance(hz)) * envelope(t, 0.01, length - 0.08, 0.08);
        b.low[static_cast<size_t>(start + i)] += static_cast<float>(0.16 * v);
    }
}

void kick(Buses& b, double at) {
    Phase p;
    const long start = frameAt(at), frames = frameAt(0.3);
    for (long i = 0; i < frames && start + i < static_cast<long>(b.low.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch falls from 145 Hz towards 55 Hz. Advancing the phase by the current frequency
        // keeps the wave continuous while it bends.
        const double hz = 55.0 + 90.0 * std::exp(-t / 0.03);
        b.low[static_cast<size_t>(start + i)] +=
            static_cast<float>(0.3 * sine(p.advance(hz)) * decay(t, 0.002, 0.09));
    }
}

// Noise through a high band, drawn by position so every pass shakes alike.
void shaker(Buses& b, double at, double level, double pan) {
    Svf tone;
    double gl, gr;
    panGains(pan, gl, gr);
    const long start = frameAt(at), frames = frameAt(0.08);
    for (long i = 0; i < frames && start + i < static_cast<long>(b.low.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Frame 192005 wraps to 5 and so draws the same noise as frame 5 of the first pass.
        const auto n = static_cast<std::uint32_t>((start + i) % kAdLoopFrames);
        const double v = tone.band(hashNoise(n, 7u), 7000.0, 1.2) * decay(t, 0.004, 0.018);
        addStereo(b.dry, start + i, v * level * gl, v * level * gr);
    }
}

void arrange(Buses& b, double from) {
    for (size_t bar = 0; bar < kChords.size(); ++bar) {
        const Chord& c = kChords[bar];
        const double at = from + static_cast<double>(bar) * 4.0 * kBeat;
        pad(b, at, 4.0 * kBeat, c.pad);
        for (int i = 0; i < 16; ++i) {
            // At step 1 of the first bar kPattern gives 2, and arp[2] is note 72. Pattern entries
            // must stay within 0 to 4, the indices of arp.
            const int tone = c.arp[static_cast<size_t>(kPattern[static_cast<size_t>(i)])];
            const double accent = i % 4 == 0 ? 1.0 : 0.62;
            marimba(b, at + i * 0.25 * kBeat, tone, 0.3 * accent, i % 2 ? 0.35 : -0.35);
            shaker(b, at + i * 0.25 * kBeat, i % 2 ? 0.5 : 0.25, i % 4 < 2 ? 0.3 : -0.3);
        }
        for (int beat = 0; beat < 4; ++beat) {
            // The last beat plays seven semitones higher, 41 to 48 in the first bar.
            bass(b, at + beat * kBeat, 0.9 * kBeat, c.bass + (beat == 3 ? 7 : 0));
        }
        kick(b, at);
        kick(b, at + 2.0 * kBeat);
    }
}

}  // namespace

std::vector<float> adLoop() {
    const long frames = kAdLoopFrames * kPasses;
    Buses b(frames);
    for (int p = 0; p < kPasses; ++p) arrange(b, static_cast<double>(p * kAdLoopFrames) / kRate);
    Reverb room{0.7, 0.45};
    OnePole topL, topR, lowTone;
    std::vector<float> out(static_cast<size_t>(2 * kAdLoopFrames), 0.f);
    for (long f = 0; f < frames; ++f) {
        const auto L = static_cast<size_t>(2 * f), R = L + 1;
        float rl, rr;
        room.process(b.dry[L], b.dry[R], rl, rr);
        // The low bus bypasses the reverb. tanh keeps it within -1 to 1, and the same value goes
        // to both sides, so the bass stays centred.
        const double low = std::tanh(1.3 * lowTone.process(b.low[static_cast<size_t>(f)], 900.0));
        const double l = topL.process(b.dry[L] + 0.6 * rl + low, 10000.0);
        const double r = topR.process(b.dry[R] + 0.6 * rr + low, 10000.0);
        // The first pass must still go through the room and the filters, since their state at
        // frame 192000 carries its tails into the kept pass. Testing earlier in the loop would
        // start the output dry.
        if (f < frames - kAdLoopFrames) continue;
        const auto k = static_cast<size_t>(2 * (f - (frames - kAdLoopFrames)));
        out[k] = static_cast<float>(l);
        out[k + 1] = static_cast<float>(r);
    }
    // Levelled to its loudness: integrated loudness moves by the gain in dB.
    const double gain = dbGain(kAdLoopLoudness - integratedLoudness(out));
    // One gain for both channels keeps the stereo balance. A mix measured at -20 LUFS is raised by
    // 4 dB to reach -16.
    for (float& s : out) s = static_cast<float>(s * gain);
    return out;
}

}  // namespace soundgen
