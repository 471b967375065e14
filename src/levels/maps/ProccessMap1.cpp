/*
 * Adds one to a counter on each call and runs the finishing steps on the call that lands exactly
 * on kWires. Those steps go through other components' shared instances, each checked for null
 * first, so a missing one drops its own steps while the rest still run.
 */
#include "levels/maps/ProccessMap1.h"

#include "audiovisual/AudioManagers.h"
#include "core/GameController.h"
#include "core/MapController.h"
#include "interface/UiManager.h"
#include "levels/maps/Map1.h"
#include "platform/scene/Reflection.h"
#include "player/ProccessRayCast.h"

namespace {
constexpr int kWires = 5;
}

void ProccessMap1::Awake() {
    Instance = this;
}

void ProccessMap1::SetDroneNoiDayDien() {
    Drone += 1;
    // An equality test, not a minimum: with Drone starting at 0, calls one to four return here,
    // the fifth goes on, and a sixth returns again, so the finish can't repeat.
    if (Drone != kWires) return;
    GameController* game = GameController::ins.get();
    if (game) game->SetNoiDay(false, 1);
    if (const MapController* maps = MapController::Ins.get(); maps && maps->Map1)
        maps->Map1->SetBtnOpenMap1();
    // The tap ray stays on after the panel is done (the exit button is what turns it off).
    if (game)
        if (ProccessRayCast* probe = game->ProccessRayCast.get()) probe->CheckNoiDay = true;
    if (AudioManagers* audio = AudioManagers::Ins.get()) audio->SetSfx(audio->WinMap, 1);
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(false);
    if (game) game->SetLight();
}

LK_REGISTER_COMPONENT(ProccessMap1) {
    type.Field("Drone", &ProccessMap1::Drone);
    type.Method("SetDroneNoiDayDien", &ProccessMap1::SetDroneNoiDayDien);
}
