/*
 * Builds the sound generator's signals one sample at a time: band-limited waves, envelopes,
 * filters and a reverb, plus level tools for whole buffers. The wave and envelope functions are
 * stateless and take a phase or a time. The filters and the reverb carry state from call to call,
 * so each signal needs its own instance, fed in sample order.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>

namespace soundgen {
namespace {
// Rounds off a step at the phase wrap, within one sample on either side; dt is the phase advance
// per sample. At t = 0 it gives -1, which lifts the saw from -1 to 0, the middle of its jump.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double saw(double phase, double hz) {
    return 2.0 * phase - 1.0 - polyBlep(phase, hz / kRate);
}

double square(double phase, double hz) {
    const double dt = hz / kRate;
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    // The falling edge lies half a cycle on, so the phase is shifted to bring it to the wrap and
    // the correction is subtracted.
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    v -= polyBlep(shifted, dt);
    return v;
}

// Hold starts after the attack: with 1.0, 2.0 and 1.8 the level is full from 1 s to 3 s and zero
// from 4.8 s.
double envelope(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.0;
    t -= hold;
    if (t >= release) return 0.0;
    // A raised-cosine fall: smooth at both ends, so neither end clicks.
    return 0.5 + 0.5 * std::cos(3.141592653589793 * t / release);
}

// The fall runs from t = 0, under the rise, so the peak stays a little below 1.
double decay(double t, double rise, double tau) {
    if (t < 0.0) return 0.0;
    const double up = t < rise ? t / rise : 1.0;
    return up * std::exp(-t / tau);
}

Svf::Out Svf::process(double in, double hz, double q) {
    // The clamp keeps tan() short of its pole at half the sample rate.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    if (hz != hz_ || q != q_) {
        hz_ = hz;
        q_ = q;
        const double g = std::tan(3.141592653589793 * hz / kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // Low, band and high come from the same step; the high is what remains of the input.
    return {v2, v1, in - k_ * v1 - v2};
}

double OnePole::process(double in, double hz) {
    if (hz != hz_) {
        hz_ = hz;
        // The share of the gap to the input closed per sample: at 48 kHz, 2600 Hz gives about
        // 0.29.
        a_ = 1.0 - std::exp(-kTwoPi * hz / kRate);
    }
    z_ += a_ * (in - z_);
    return z_;
}

Reverb::Reverb(double size, double damping)
    : feedback_(static_cast<float>(size)), damping_(static_cast<float>(damping)) {
    // Delay lengths of the classic design (tuned at 44.1 kHz), scaled to our rate.
    const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allpasses[] = {556, 441, 341, 225};
    const double scale = kRate / 44100.0;
    auto build = [&](Side& side, int spread) {
        for (int c : combs) side.combs.push_back({Delay(int((c + spread) * scale)), 0.f});
        for (int a : allpasses) side.allpasses.emplace_back(int((a + spread) * scale));
    };
    build(left_, 0);
    build(right_, 23);
}

float Reverb::run(Side& side, float in) {
    float out = 0.f;
    // The combs run in parallel on the same input and their sum then passes through the allpasses
    // in series, which thicken the echoes.
    for (Comb& c : side.combs) {
        const float y = c.line.read();
        c.store = y * (1.f - damping_) + c.store * damping_;  // the damping low-pass
        c.line.write(in + c.store * feedback_);
        out += y;
    }
    for (Delay& a : side.allpasses) {
        const float buffered = a.read();
        a.write(out + buffered * 0.5f);
        out = buffered - out;
    }
    return out;
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
    const float in = (inL + inR) * 0.015f;  // the design's fixed input gain
    outL = run(left_, in);
    outR = run(right_, in);
}

double peak(const std::vector<float>& samples) {
    double p = 0.0;
    for (float s : samples) p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

void normalize(std::vector<float>& samples, double target) {
    const double p = peak(samples);
    // Silent or empty input has no peak to divide by and stays as it is.
    if (p <= 0.0) return;
    const auto g = static_cast<float>(target / p);
    for (float& s : samples) s *= g;
}

}  // namespace soundgen
