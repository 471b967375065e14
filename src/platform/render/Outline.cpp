#include "platform/render/Outline.h"

#include "platform/render/EnabledSet.h"
#include "platform/scene/Reflection.h"

namespace lk {

Outline::~Outline() {
    EnabledSet<Outline>::Remove(this);
}
void Outline::OnEnable() {
    EnabledSet<Outline>::Add(this);
}
void Outline::OnDisable() {
    EnabledSet<Outline>::Remove(this);
}

LK_REGISTER_COMPONENT(Outline) {
    type.Field("color", &Outline::color);
    type.Field("innerGlow", &Outline::innerGlow);
}

}  // namespace lk
