#pragma once
// The outline highlight effect: while enabled, every renderer of its object and the objects
// below it is ringed in `color`, and `innerGlow` (0..1, which the game pulses) brightens the
// inside with the same colour.
#include <glm/vec4.hpp>

#include "platform/render/EnabledSet.h"

namespace lk {

class Outline : public InEnabledSet<Outline> {
public:
    glm::vec4 color{1.0f, 0.85f, 0.3f, 1.0f};
    float innerGlow = 0.0f;
};

}  // namespace lk
