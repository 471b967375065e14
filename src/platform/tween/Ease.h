#pragma once
// Ease curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the way
// from the start value to the end value. "In" curves start slowly, "Out" curves end slowly,
// "InOut" do both. Back and Elastic overshoot the range on the way; Bounce rebounds at the end.
namespace lk {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased share for progress t; t is clamped to [0, 1], and every curve gives 0 at 0 and 1 at 1.
float EvaluateEase(Ease ease, float t);

}  // namespace lk
