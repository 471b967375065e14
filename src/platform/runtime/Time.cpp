#include "platform/runtime/Time.h"

#include <algorithm>

#include "platform/runtime/World.h"

namespace lk {

float Time::deltaTime() {
    const TimeState& t = World::Current().time();
    return t.inFixedStep ? t.fixedDelta : t.delta;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDelta;
}
float Time::fixedDeltaTime() {
    return World::Current().time().fixedDelta;
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Current().time().timeScale = scale > 0 ? std::min(scale, kMaxTimeScale) : 0.f;
}
double Time::time() {
    const TimeState& t = World::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() {
    return World::Current().time().unscaledTime;
}
uint64_t Time::frameCount() {
    return World::Current().time().frameCount;
}

}  // namespace lk
