#include "platform/tween/Tween.h"

namespace lk {

void TweenManager::Step(float, float) {}

}  // namespace lk
