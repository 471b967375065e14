#include "levels/maps/Map2Mini1.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "platform/scene/Reflection.h"

void Map2Mini1::SetGameMap1() {
    if (GameController* game = GameController::ins.get()) game->SetMapCameras(Cams);
    if (lk::Animator* door = Door.get()) door->SetInteger(ConstName::Status, 1);
}

LK_REGISTER_COMPONENT(Map2Mini1) {
    type.Field("Cams", &Map2Mini1::Cams);
    type.Field("Door", &Map2Mini1::Door);
    type.Field("timeIntan", &Map2Mini1::timeIntan);
    type.Method("SetGameMap1", &Map2Mini1::SetGameMap1);
}
