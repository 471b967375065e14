#include "levels/maps/Map2.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Map2) {
    type.Field("targets", &Map2::targets);
}
