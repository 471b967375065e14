#pragma once
// A service that a module above the world keeps once per world: the tween manager, the scene
// manager. Made on first use (World::Part), stepped at its place in the frame, and ended with
// the world after the objects and before the systems.
#include "platform/runtime/Time.h"

namespace lk {

class WorldPart {
public:
    virtual ~WorldPart() = default;
    virtual void AfterSequences(const TimeState& /*time*/) {}  // the tweens advance here
    virtual void EndOfFrame() {}  // after deferred destruction: pending scene loads apply here
};

}  // namespace lk
