/*
 * Answers the game's time queries from the one clock pointer that SetCurrentClock stores without
 * owning it. Every query, and SetTimeScale too, goes through Clock(), which logs and aborts while
 * that pointer is null.
 */
#include "platform/runtime/Time.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace lk {

namespace {
TimeState* gClock = nullptr;

TimeState& Clock() {
    if (!gClock) {
        Log::Error("no world is running");
        std::abort();
    }
    return *gClock;
}
}  // namespace

void Time::SetCurrentClock(TimeState* clock) {
    gClock = clock;
}

float Time::deltaTime() {
    const TimeState& t = Clock();
    return t.inFixedStep ? t.fixedDelta : t.delta;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDelta;
}
float Time::fixedDeltaTime() {
    return Clock().fixedDelta;
}
float Time::timeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The comparison is false for NaN, so NaN and negatives become 0; 250 becomes 100.
    Clock().timeScale = scale > 0 ? std::min(scale, kMaxTimeScale) : 0.f;
}
double Time::time() {
    const TimeState& t = Clock();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() {
    return Clock().unscaledTime;
}
uint64_t Time::frameCount() {
    return Clock().frameCount;
}

}  // namespace lk
