#pragma once
// Tween service: values driven from a start to an end over a duration with an ease.
#include <memory>
#include <vector>

namespace lk {

class TweenManager {
public:
    void Step(float delta, float unscaledDelta);
};

}  // namespace lk
