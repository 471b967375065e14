#include "levels/maps/Map2.h"

#include "core/GameController.h"
#include "platform/scene/Reflection.h"

void Map2::SetGameMap1() {
    if (GameController* game = GameController::ins.get()) game->SetMapCameras(Cameras);
}

LK_REGISTER_COMPONENT(Map2) {
    type.Field("Cameras", &Map2::Cameras);
    type.Field("targets", &Map2::targets);
    type.Method("SetGameMap1", &Map2::SetGameMap1);
}
