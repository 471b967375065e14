#include "levels/maps/Map1.h"

#include "platform/scene/Reflection.h"

LK_REGISTER_COMPONENT(Map1) {
    type.Field("paths", &Map1::paths);
    type.Field("TargetStart", &Map1::TargetStart);
    type.Field("ChimQuy", &Map1::ChimQuy);
    type.Field("Elevator", &Map1::Elevator);
}
