#pragma once
// The building blocks of the game's sounds: a seeded noise source, band-limited oscillators,
// envelopes, filters, a delay line and a small room reverb. Everything is deterministic, so
// every build writes the same files.

#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 48000;
constexpr double kTwoPi = 6.283185307179586;

inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// White noise in [-1, 1] from a fixed seed (xorshift; good enough for the ear).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// White noise in [-1, 1] as a function of a sample index: the same index always gives the same
// value, so a noise that repeats with the music loop can be drawn by position.
inline double hashNoise(std::uint32_t index, std::uint32_t seed) {
    std::uint32_t x = index * 0x9E3779B9u ^ seed * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<double>(x) / 2147483647.5 - 1.0;
}

// Phase in cycles (0..1), advanced by frequency / rate; oscillators read it.
struct Phase {
    double value = 0.0;
    double advance(double hz) {
        value += hz * (1.0 / kRate);
        if (value >= 1.0) value -= std::floor(value);
        return value;
    }
};

// sin(2 pi phase) for a phase in cycles, any value: a polynomial on the quarter wave, within
// 1e-7 of the library's and several times faster (the music needs tens of millions).
inline double sine(double phase) {
    double x = phase - std::floor(phase + 0.5);  // -0.5 .. 0.5
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double y = kTwoPi * x;  // -pi/2 .. pi/2
    const double y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6 +
                            y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 +
                                                                        y2 * (-1.0 / 39916800))))));
}
// Saw and square with the step smoothed over one sample (polyBLEP), so they stay free of the
// aliasing whistle that naive ones have.
double saw(double phase, double hz);
double square(double phase, double hz);
inline double triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - 0.5);
}

// Attack (linear) then hold then exponential-looking release: 1 at the end of the attack, 0
// before the start and after release ends. Times in seconds.
double envelope(double t, double attack, double hold, double release);
// exp(-t / tau) after a short linear rise, so the start does not click.
double decay(double t, double rise, double tau);

// A state-variable filter (trapezoidal form), stable when its cutoff moves every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double in, double hz, double q);
    double low(double in, double hz, double q = 0.707) { return process(in, hz, q).low; }
    double band(double in, double hz, double q) { return process(in, hz, q).band; }
    double high(double in, double hz, double q = 0.707) { return process(in, hz, q).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
    double hz_ = -1.0, q_ = -1.0;  // the coefficients below are for these
    double k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
};

// One-pole smoother (low-pass), for gentle roll-off of the top end.
class OnePole {
public:
    double process(double in, double hz);

private:
    double z_ = 0.0;
    double hz_ = -1.0, a_ = 0.0;
};

class Delay {
public:
    explicit Delay(int length) : buffer_(static_cast<size_t>(length), 0.f) {}
    // The sample written `length` samples ago; write() then replaces it and moves on.
    float read() const { return buffer_[pos_]; }
    void write(float v) {
        buffer_[pos_] = v;
        pos_ = (pos_ + 1) % buffer_.size();
    }

private:
    std::vector<float> buffer_;
    size_t pos_ = 0;
};

// A small stereo room after the classic comb-and-allpass design: eight damped combs and four
// allpasses per side, the right side slightly longer to widen it.
class Reverb {
public:
    Reverb(double size, double damping);
    void process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        Delay line;
        float store = 0.f;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<Delay> allpasses;
    };
    float run(Side& side, float in);
    Side left_, right_;
    float feedback_, damping_;
};

// Interleaved stereo buffer helpers.
inline void addStereo(std::vector<float>& buf, long frame, double l, double r) {
    buf[static_cast<size_t>(2 * frame)] += static_cast<float>(l);
    buf[static_cast<size_t>(2 * frame + 1)] += static_cast<float>(r);
}
// Equal-power pan, -1 (left) to 1 (right).
inline void panGains(double pan, double& l, double& r) {
    const double a = (pan + 1.0) * 0.25 * 3.141592653589793;
    l = std::cos(a);
    r = std::sin(a);
}

double peak(const std::vector<float>& samples);
// Scales the samples so that their peak is `target` (0..1 of full scale).
void normalize(std::vector<float>& samples, double target);

}  // namespace soundgen
