#include "core/MapController.h"

#include "platform/scene/Reflection.h"

void MapController::Awake() {
    Ins = this;
}

LK_REGISTER_COMPONENT(MapController) {
    type.Field("Map1", &MapController::Map1);
    type.Field("Map2", &MapController::Map2);
}
