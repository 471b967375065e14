#include "levels/maps/Map2Mini4.h"

#include "core/GameController.h"
#include "platform/scene/Reflection.h"

void Map2Mini4::SetMapGame() {
    if (GameController* game = GameController::ins.get()) game->SetMapCameras(Cams);
}

LK_REGISTER_COMPONENT(Map2Mini4) {
    type.Field("Cams", &Map2Mini4::Cams);
    type.Method("SetMapGame", &Map2Mini4::SetMapGame);
}
