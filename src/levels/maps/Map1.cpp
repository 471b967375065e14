#include "levels/maps/Map1.h"

#include "core/ConstName.h"
#include "core/GameController.h"
#include "core/SaveGame.h"
#include "platform/scene/Reflection.h"

void Map1::SetGameMap1() {
    if (SaveGame* save = SaveGame::instance.get()) save->ResumeObjects = SetGames;
    if (GameController* game = GameController::ins.get()) {
        game->SetMapCameras(Cameras);
        game->pins = pins;
    }
}

void Map1::SetSaveGame() {
    if (lk::GameObject* stand = VoLang.get()) stand->SetTag(ConstName::None);
}

LK_REGISTER_COMPONENT(Map1) {
    type.Field("SetGames", &Map1::SetGames);
    type.Field("Cameras", &Map1::Cameras);
    type.Field("pins", &Map1::pins);
    type.Field("btnOpenDoor", &Map1::btnOpenDoor);
    type.Field("rend", &Map1::rend);
    type.Field("targetFinishMap1", &Map1::targetFinishMap1);
    type.Field("VoLang", &Map1::VoLang);
    type.Field("Chims", &Map1::Chims);
    type.Field("paths", &Map1::paths);
    type.Field("TargetStart", &Map1::TargetStart);
    type.Field("ChimQuy", &Map1::ChimQuy);
    type.Field("Elevator", &Map1::Elevator);
    type.Method("SetGameMap1", &Map1::SetGameMap1);
    type.Method("SetSaveGame", &Map1::SetSaveGame);
}
