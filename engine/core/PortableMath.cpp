#include "engine/core/PortableMath.h"

#include <cmath>
#include <limits>

namespace engine::math {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kInvHalfPi = 6.36619772367581382433e-01;
// pi/2 in two parts: the first has 25 bits, so that a float's multiple of it is exact.
constexpr double kHalfPiHigh = 1.57079631090164184570e+00;
constexpr double kHalfPiLow = 1.58932547735281966916e-08;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTan15 = 2.67949192431122695760e-01;  // 2 - sqrt(3)

// The remainder of x by pi/2, within [-pi/4, pi/4], and the quadrant: exact enough for any
// float below 2^24. Larger angles are first folded by a double 2 pi (fmod is exact), which
// keeps them repeatable and the result a sine, if not the nearest one.
double reduce(float x, int& quadrant) {
    double d = x;
    if (std::fabs(d) > 0x1p24) d = std::fmod(d, 2 * kPi);
    const double n = std::nearbyint(d * kInvHalfPi);
    quadrant = static_cast<int>(static_cast<long long>(std::fmod(n, 4.0)) & 3);
    return (d - n * kHalfPiHigh) - n * kHalfPiLow;
}

// Taylor series on |r| <= pi/4, to the terms past which nothing changes a double.
double sinKernel(double r) {
    const double z = r * r;
    const double p =
        -1.0 / 6 +
        z * (1.0 / 120 + z * (-1.0 / 5040 +
                              z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                       z * (1.0 / 6227020800 +
                                                            z * (-1.0 / 1307674368000 +
                                                                 z * (1.0 / 355687428096000)))))));
    return r + r * z * p;
}

double cosKernel(double r) {
    const double z = r * r;
    const double p =
        1.0 / 24 +
        z * (-1.0 / 720 +
             z * (1.0 / 40320 +
                  z * (-1.0 / 3628800 +
                       z * (1.0 / 479001600 +
                            z * (-1.0 / 87178291200 +
                                 z * (1.0 / 20922789888000 + z * (-1.0 / 6402373705728000)))))));
    return 1.0 - 0.5 * z + z * z * p;
}

// atan on |u| <= 2 - sqrt(3).
double atanSeries(double u) {
    const double z = u * u;
    double sum = 0.0;
    for (int k = 15; k >= 0; --k) sum = 1.0 / (2 * k + 1) - z * sum;
    return u * sum;
}

// atan on 0 <= t <= 1.
double atanUnit(double t) {
    if (t <= kTan15) return atanSeries(t);
    return kPi / 6 + atanSeries((t * kSqrt3 - 1.0) / (t + kSqrt3));
}

}  // namespace

void sincos(float x, float& s, float& c) {
    if (!std::isfinite(x)) {
        s = c = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    if (x == 0.f) {  // the sign of a zero goes through the sine
        s = x;
        c = 1.f;
        return;
    }
    int q = 0;
    const double r = reduce(x, q);
    const double sr = sinKernel(r), cr = cosKernel(r);
    const double sv[4] = {sr, cr, -sr, -cr};
    const double cv[4] = {cr, -sr, -cr, sr};
    s = static_cast<float>(sv[q]);
    c = static_cast<float>(cv[q]);
}

float sin(float x) {
    float s = 0.f, c = 0.f;
    sincos(x, s, c);
    return s;
}

float cos(float x) {
    float s = 0.f, c = 0.f;
    sincos(x, s, c);
    return c;
}

float atan2(float yf, float xf) {
    if (std::isnan(xf) || std::isnan(yf)) return std::numeric_limits<float>::quiet_NaN();
    const double y = yf, x = xf;
    double a = 0.0;
    if (y == 0.0) {
        a = std::signbit(x) ? kPi : 0.0;
    } else if (std::isinf(x)) {
        a = std::isinf(y) ? (x > 0 ? kPi / 4 : 3 * kPi / 4) : (x > 0 ? 0.0 : kPi);
    } else if (x == 0.0 || std::isinf(y)) {
        a = kHalfPi;
    } else {
        const double ax = std::fabs(x), ay = std::fabs(y);
        a = ay <= ax ? atanUnit(ay / ax) : kHalfPi - atanUnit(ax / ay);
        if (x < 0) a = kPi - a;
    }
    return static_cast<float>(std::copysign(a, y));
}

}  // namespace engine::math

// The physics library and the rest of the process call the C library's names: they get the
// same functions. (The executable's definitions come before the maths library's for every
// shared library it loads.)
// glibc declares them noexcept in C++; musl (the browser build's C library) does not.
#ifdef __GLIBC__
#define GLOWCRATER_LIBM_NOEXCEPT noexcept
#else
#define GLOWCRATER_LIBM_NOEXCEPT
#endif
extern "C" {
float sinf(float x) GLOWCRATER_LIBM_NOEXCEPT {
    return engine::math::sin(x);
}
float cosf(float x) GLOWCRATER_LIBM_NOEXCEPT {
    return engine::math::cos(x);
}
void sincosf(float x, float* s, float* c) GLOWCRATER_LIBM_NOEXCEPT {
    engine::math::sincos(x, *s, *c);
}
float atan2f(float y, float x) GLOWCRATER_LIBM_NOEXCEPT {
    return engine::math::atan2(y, x);
}
}
