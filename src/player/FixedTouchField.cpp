#include "player/FixedTouchField.h"

#include "platform/scene/Reflection.h"

void FixedTouchField::Update() {
    if (!Pressed) TouchDist = {0.f, 0.f};
}

LK_REGISTER_COMPONENT(FixedTouchField) {
    type.Field("TouchDist", &FixedTouchField::TouchDist);
    type.Field("PointerOld", &FixedTouchField::PointerOld);
    type.Field("PointerId", &FixedTouchField::PointerId);
    type.Field("Pressed", &FixedTouchField::Pressed);
}
