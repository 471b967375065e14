// EventUi's mechanisms: the doors, panels, wheels, stones, levers and switches worked in place.
//
// Most drive mechanisms the game does not have yet. Their calls are left out; where what would
// remain pretends (a stone sound for a stone that does not move) or strands the player (a
// close-up view nothing ends), the whole handler waits for its mechanism and only logs.
#include "core/GameController.h"
#include "core/Pref.h"
#include "interface/UiManager.h"
#include "player/EventUi.h"

void EventUi::OpenDoorDrone() {
    NotInGameYet("OpenDoorDrone", "the door button's target");
}

void EventUi::BangDien() {
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->CheckNoiDay = true;
    if (GameController* game = GameController::ins.get()) game->SetNoiDay(true, 1);
    MoveOutOfProbe();
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(true);
    // Map 1's tutorial hint 0 (Map1.SetTutorial) is not part of the game yet.
}

void EventUi::VoLang() {
    NotInGameYet("VoLang", "the steering wheel");
}

void EventUi::OpenDoor() {
    NotInGameYet("OpenDoor", "the door button");
}

void EventUi::DapThang() {
    NotInGameYet("DapThang", "the stair repair and the lucky wheel");
}

// Using up a carried wheel with nothing to mount it on would lose the wheel.
void EventUi::SetVoLang() {
    NotInGameYet("SetVoLang", "the wheel mount");
}

void EventUi::SetStone() {
    NotInGameYet("SetStone", "the stone's path move");
}

void EventUi::CanGatMoMap() {
    Items* selected = item.get();
    if (!selected) return;
    const int room = static_cast<int>(selected->IdRoom);
    Pref::SetPointSave(room);
    Pref::SetCheckSave(1);
    // The lever's own door (ControllerDoor.OpenDoor) is not part of the game yet.
    if (UiManager* ui = UiManager::ins.get()) StartSequence(ui->StartConverMap(0, 1, 1));
    switch (room) {
        case 11:
            PopUp(23, "X2Speed");
            break;
        case 10:
            PopUp(18, "X2Speed");
            break;
        case 8:
            PopUp(24, "X2Speed");
            break;
        default:
            break;
    }
    item = nullptr;
}

void EventUi::Switch() {
    NotInGameYet("Switch", "the switch");
}

// The wire panel's exit button.
void EventUi::Btn_Exit() {
    if (::ProccessRayCast* probe = ProccessRayCast.get()) probe->CheckNoiDay = false;
    GameController* game = GameController::ins.get();
    if (game) game->SetNoiDay(false, 0);
    // Putting the panel back on layer "Default" is map 1's (Map1.SetTagBangDien), not part of
    // the game yet.
    if (UiManager* ui = UiManager::ins.get()) ui->SetExit(false);
    if (game) game->SetCountday(1);
}
