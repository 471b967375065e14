#pragma once
// Building blocks shared by the clip synthesiser and the murmur voice: a small seeded random
// source, band-limited oscillators and a state-variable filter. Internal to platform/audio.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "platform/audio/ClipRecipe.h"

namespace lk::synth {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: tiny, fast and the same on every platform, so recipes sound the same everywhere.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }                                  // [-1, 1)

private:
    std::uint32_t state_;
};

// FNV-1a, for seeds made from names and texts.
inline std::uint32_t HashText(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// Smooths the step of a discontinuous wave (phase t in [0, 1), step dt per sample).
inline double PolyBlep(double t, double dt) {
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

// One sample of `wave` at phase in [0, 1) advancing by dt cycles per sample.
inline double Oscillate(Waveform wave, double phase, double dt) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            double shifted = phase + 0.5;
            if (shifted >= 1.0) shifted -= 1.0;
            return value + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
        }
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    }
    return 0.0;
}

// A slow sine (vibrato, tremolo) by rotating a phasor: far cheaper than a sine per sample.
class Lfo {
public:
    Lfo(double rate, int sampleRate, double startPhase = 0.0)
        : stepCos_(std::cos(kTwoPi * rate / sampleRate)),
          stepSin_(std::sin(kTwoPi * rate / sampleRate)),
          cos_(std::cos(startPhase)),
          sin_(std::sin(startPhase)) {}
    double Next() {  // sin of the phase, then advances it
        double value = sin_;
        double nextCos = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = nextCos;
        return value;
    }

private:
    double stepCos_, stepSin_;
    double cos_, sin_;
};

// Trapezoidal state-variable filter: stable while its cutoff moves, which sweeps need.
class StateVariableFilter {
public:
    void Tune(double frequency, double resonance, int sampleRate) {
        double nyquistSafe = std::min(frequency, 0.45 * sampleRate);
        double g = std::tan(std::numbers::pi * std::max(nyquistSafe, 1.0) / sampleRate);
        k_ = 1.0 / std::max(resonance, 0.05);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    // Returns the output of `kind`; the band-pass is scaled to unit gain at its centre.
    double Process(double input, FilterKind kind) {
        double v3 = input - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (kind) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return input - k_ * v1 - v2;
            case FilterKind::Bandpass:
                return k_ * v1;
            case FilterKind::None:
                return input;
        }
        return input;
    }

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace lk::synth
