#pragma once
// Game time of the current world. Inside FixedUpdate and the physics step, deltaTime() is the
// fixed step, as components expect.
#include <cstdint>

namespace lk {

// The fastest the game's clock may run: one frame then covers at most maxDelta * 100 seconds of
// game time, which the fixed steps can still catch up with.
constexpr float kMaxTimeScale = 100.f;

// The clock a world keeps and steps (World::Step); Time reads the current world's.
struct TimeState {
    float timeScale = 1.f;
    float fixedDelta = 0.02f;
    float maxDelta = 1.f / 3.f;  // a long frame runs at most this much game time (and fixed steps)
    float delta = 0.f;
    float unscaledDelta = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

struct Time {
    static float deltaTime();  // scaled seconds of this frame
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // 0.02
    static float timeScale();
    static void SetTimeScale(float scale);  // bounded to [0, kMaxTimeScale]; NaN is 0
    static double time();                   // scaled seconds since the world started
    static double unscaledTime();
    static uint64_t frameCount();

    // The world that becomes current hands its clock here (null: no world is running).
    static void SetCurrentClock(TimeState* clock);
};

}  // namespace lk
