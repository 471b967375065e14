/*
 * Steps the mixer's clock before publishing, so voices go out up to date.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/runtime/Time.h"

namespace lk {

void AudioSystem::LateUpdate(float) {
    mixer_.Advance(Time::unscaledDeltaTime());
    mixer_.Publish();
}

}  // namespace lk
