#include "tools/soundgen/Effects.h"

#include <cmath>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {
std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate)), 0.f);
}
double timeOf(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Brings the last `seconds` smoothly to zero, so the clip never ends on a step.
void fadeOut(std::vector<float>& s, double seconds) {
    const size_t n = std::min(s.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        s[s.size() - n + i] *= static_cast<float>(0.5 + 0.5 * std::cos(3.141592653589793 * x));
    }
}
}  // namespace

std::vector<float> click() {
    auto out = silence(0.08);
    Phase high, low;
    OnePole round;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // A quick fall from 2 kHz to 1.1 kHz gives the tick; a short low note gives it body.
        const double f = 1100.0 + 900.0 * std::exp(-t / 0.004);
        const double tick = sine(high.advance(f)) * decay(t, 0.0008, 0.011);
        const double body = sine(low.advance(380.0)) * decay(t, 0.0015, 0.018);
        out[i] = static_cast<float>(round.process(0.7 * tick + 0.6 * body, 4000.0));
    }
    fadeOut(out, 0.01);
    normalize(out, 0.5);
    return out;
}

std::vector<float> hurt() {
    auto out = silence(0.5);
    Phase a, b, vibrato;
    Svf tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // An exponential glide from 560 Hz down to 150 Hz, with a nervous vibrato.
        const double wobble = 1.0 + 0.02 * sine(vibrato.advance(9.0));
        const double f = 560.0 * std::pow(150.0 / 560.0, t / 0.5) * wobble;
        const double pa = a.advance(f);
        const double pb = b.advance(f * 0.9914);  // 15 cents flat, for thickness
        const double buzz = 0.55 * triangle(pa) + 0.45 * square(pa, f) +
                            0.4 * (0.55 * triangle(pb) + 0.45 * square(pb, f));
        const double cutoff = 2600.0 * std::pow(900.0 / 2600.0, t / 0.5);
        const double env = envelope(t, 0.008, 0.30, 0.19);
        out[i] = static_cast<float>(tone.low(buzz, cutoff, 1.0) * env);
    }
    normalize(out, 0.65);
    return out;
}

std::vector<float> boom() {
    auto out = silence(0.85);
    Noise noise(0xB00Bu);
    Phase sub;
    Svf body, rumble;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double n = noise.next();
        // The sub drops from 128 Hz to 38 Hz in the first tenth of a second.
        const double subHz = 38.0 + 90.0 * std::exp(-t / 0.09);
        const double low = sine(sub.advance(subHz)) * decay(t, 0.002, 0.28);
        // The blast: noise whose brightness closes fast, then a darker rumble.
        const double blast =
            body.low(n, 180.0 + 2500.0 * std::exp(-t / 0.08), 0.8) * decay(t, 0.001, 0.16);
        const double tail = rumble.low(n, 600.0, 0.7) * decay(t, 0.01, 0.35) * 0.3;
        const double crack = n * decay(t, 0.0003, 0.003) * 0.5;
        const double mix = 1.0 * low + 1.4 * blast + tail + crack;
        out[i] = static_cast<float>(std::tanh(1.6 * mix));  // warm, rounded saturation
    }
    fadeOut(out, 0.08);
    normalize(out, 0.75);
    return out;
}

std::vector<float> peinture() {
    auto out = silence(0.42);
    Noise noise(0x9E1u);
    Phase blob, wobbleA, wobbleB;
    Svf splat, drops;
    OnePole soften;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double n = noise.next();
        // A resonant band of noise sliding down while it wobbles: the squelch.
        const double wobble = 1.0 + 0.35 * sine(wobbleA.advance(14.0));
        const double centre = (1400.0 * std::exp(-t / 0.12) + 350.0) * wobble;
        const double hit = decay(t, 0.003, 0.09) + 0.5 * decay(t - 0.07, 0.004, 0.07);
        const double wet = splat.band(n, centre, 4.0) * hit;
        // Smaller splatters a little later, higher up.
        const double spray = drops.band(n, 2200.0 * wobble, 6.0) * 0.35 *
                             (decay(t - 0.12, 0.002, 0.03) + decay(t - 0.19, 0.002, 0.025));
        // The blob of paint itself: a low note bending down, wobbling.
        const double bend = 1.0 + 0.15 * sine(wobbleB.advance(11.0));
        const double blobHz = (240.0 * std::exp(-t / 0.15) + 90.0) * bend;
        const double body = sine(blob.advance(blobHz)) * decay(t, 0.004, 0.07) * 0.6;
        out[i] = static_cast<float>(soften.process(wet * 3.0 + spray * 3.0 + body, 5000.0));
    }
    fadeOut(out, 0.05);
    // Quiet on purpose: the game plays the splat at three times the effects' volume.
    normalize(out, 0.3);
    return out;
}

std::vector<float> point() {
    auto out = silence(0.09);
    Phase tone;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // A glide up a fifth, from 1175 Hz to 1760 Hz, with an octave to make it sparkle.
        const double f = 1760.0 - 585.0 * std::exp(-t / 0.012);
        const double p = tone.advance(f);
        const double s = sine(p) + 0.25 * sine(2.0 * p);
        out[i] = static_cast<float>(s * decay(t, 0.002, 0.022));
    }
    fadeOut(out, 0.02);
    normalize(out, 0.45);
    return out;
}

std::vector<float> pointDix() {
    auto out = silence(0.35);
    Phase a, b, shimmer;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Two quick rising notes, A6 then E7, bell-like, with a shimmer on top.
        const double f1 = 1760.0 - 440.0 * std::exp(-t / 0.01);
        const double n1 = (sine(a.advance(f1)) + 0.3 * sine(2.0 * a.value)) * decay(t, 0.002, 0.05);
        const double t2 = t - 0.06;
        double n2 = 0.0;
        if (t2 >= 0.0) {
            const double f2 = 2637.0 - 500.0 * std::exp(-t2 / 0.01);
            const double p = b.advance(f2);
            n2 = (sine(p) + 0.35 * sine(2.0 * p) + 0.15 * sine(3.0 * p)) * decay(t2, 0.002, 0.09);
            n2 += 0.12 * sine(shimmer.advance(5274.0)) * decay(t2, 0.002, 0.05);
        }
        out[i] = static_cast<float>(0.8 * n1 + n2);
    }
    fadeOut(out, 0.05);
    normalize(out, 0.6);
    return out;
}

}  // namespace soundgen
