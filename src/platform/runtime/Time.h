#pragma once
// Game time of the current world. Inside FixedUpdate and the physics step, deltaTime() is the
// fixed step, as components expect.
#include <cstdint>

namespace lk {

struct Time {
    static float deltaTime();  // scaled seconds of this frame
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // 0.02
    static float timeScale();
    static void SetTimeScale(float scale);  // bounded to [0, kMaxTimeScale]; NaN is 0
    static double time();                   // scaled seconds since the world started
    static double unscaledTime();
    static uint64_t frameCount();
};

}  // namespace lk
