/*
 * Maps a tween's linear progress to its eased share with closed formulas; it keeps no state, so
 * equal inputs give equal results. EvaluateEase clamps the progress, returns the two ends
 * untouched, then picks one formula by enumerator. The Quad to Quint curves share three power
 * helpers that differ only in the exponent, and the three Bounce curves are all built from one
 * OutBounce helper by mirroring and halving.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace lk {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;             // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot for each half of InOutBack

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the last, meeting 1 at their ends.
    constexpr float k = 7.5625f;
    // k is d squared, so the first arc reaches exactly 1 at t = 1/d. Changing one without the
    // other breaks the joins between arcs.
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        // Recentres t on the low point of this arc, whose height is the constant added below. For
        // t = 0.5, t becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// A power curve p: In is t^p, Out mirrors it, InOut runs In over the first half and Out over the
// second.
float InPow(float t, int p) {
    return std::pow(t, static_cast<float>(p));
}
float OutPow(float t, int p) {
    return 1.f - InPow(1.f - t, p);
}
float InOutPow(float t, int p) {
    // Both halves meet at 0.5. With p = 2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 -
    // 0.5^2 / 2 = 0.875.
    return t < 0.5f ? InPow(2.f * t, p) / 2.f : 1.f - InPow(2.f - 2.f * t, p) / 2.f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // The Expo formulas miss their ends by more than rounding: InExpo at 0 would give 2^-10, about
    // 0.001, and leave a small jump.
    if (t == 0.f || t == 1.f) return t;  // exact ends, whatever rounding the curve has
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return (1.f - std::cos(kPi * t)) / 2.f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, 10.f - 20.f * t)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (1.f + std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t))) / 2.f;
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack mirrored: at t = 0.5 InBack gives about
            // -0.088 and OutBack about 1.088.
            const float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.f * t;
            if (u < 1.f) return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
            const float v = u - 2.f;
            return (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            return -std::pow(2.f, 10.f * t - 10.f) *
                   std::sin((10.f * t - 10.75f) * 2.f * kPi / 3.f);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * 2.f * kPi / 3.f) + 1.f;
        case Ease::InOutElastic: {
            // Both halves share this wave. At t = 0.5 it is sin(-pi/2) = -1, so either branch
            // gives 0.5 and the curve has no break.
            const float wave = std::sin((20.f * t - 11.125f) * 2.f * kPi / 4.5f);
            return t < 0.5f ? -std::pow(2.f, 20.f * t - 10.f) * wave / 2.f
                            : std::pow(2.f, 10.f - 20.f * t) * wave / 2.f + 1.f;
        }
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that is no enumerator; it then runs linearly.
    return t;
}

}  // namespace lk
